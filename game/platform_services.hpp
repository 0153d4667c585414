#pragma once
// The engine services every run of the game installs, in the order they take part in a frame.

namespace engine {
class World;
}

namespace brawl {

/// Scene manager, host bridge, saved settings, pointer events, audio and HTTP. A headless run makes no
/// sound and opens nothing on the desktop, but keeps every clock the same.
void InstallPlatformServices(engine::World& world, bool headless);

}  // namespace brawl
