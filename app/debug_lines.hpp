#pragma once
// Feeds the developer overlay's physics view with the physics' and the navigation mesh's lines.

namespace engine {
class World;
}

namespace brawl::app {
void InstallDebugLineSource(engine::World& world);
void RemoveDebugLineSource();
}  // namespace brawl::app
