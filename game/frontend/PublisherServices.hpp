#pragma once
// Connects the publisher bridge (AdManager) to the engine: its host calls go to the current world's
// host bridge. Its IP lookup uses the world's HTTP service. Every run of the game (the app and the
// in-process match runner) installs it with the platform services.

namespace engine {
class World;
}

namespace brawl {

void ConnectPublisherBridge(engine::World& world);

}  // namespace brawl
