/*
 * Connects the debug drawing to the line collectors of one world's physics and navigation
 * services.
 */
#include "app/debug_lines.hpp"

#include "engine/nav/navigation_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/debug_draw.hpp"
#include "engine/scene/world.hpp"

namespace brawl::app {

using namespace engine;

void InstallDebugLineSource(World& world) {
  // Holds the world by reference, so RemoveDebugLineSource must run before that world is
  // destroyed.
  DebugDraw::SetLineSource([&world](std::vector<DebugLine>& out) {
    if (auto* physics = world.findService<PhysicsWorld>()) physics->CollectDebugLines(out);
    if (auto* nav = world.findService<NavigationWorld>()) nav->CollectDebugLines(out);
  });
}

void RemoveDebugLineSource() { DebugDraw::SetLineSource(nullptr); }

}  // namespace brawl::app
