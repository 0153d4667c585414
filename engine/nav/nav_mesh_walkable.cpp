#include "engine/nav/nav_mesh_walkable.hpp"

#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

// Walkable ground appearing or leaving changes the mesh: bake again on next use.
void NavMeshWalkable::OnEnable() {
  if (auto* nav = world().findService<NavigationWorld>()) nav->Invalidate();
}
void NavMeshWalkable::OnDisable() {
  if (auto* nav = world().findService<NavigationWorld>()) nav->Invalidate();
}

REGISTER_COMPONENT(NavMeshWalkable) {}

// What the crowd can take: speeds in m/s (and °/s), sizes in metres.
REGISTER_COMPONENT(NavMeshAgent) {
  t.Field("speed", &NavMeshAgent::speed, FieldRule::NotNegative(1e3));
  t.Field("acceleration", &NavMeshAgent::acceleration, FieldRule::NotNegative(1e4));
  t.Field("angularSpeed", &NavMeshAgent::angularSpeed, FieldRule::NotNegative(1e5));
  t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance, FieldRule::NotNegative(1e4));
  t.Field("radius", &NavMeshAgent::radius, FieldRule::Positive(100));
  t.Field("height", &NavMeshAgent::height, FieldRule::Positive(100));
  t.Field("updatePosition", &NavMeshAgent::updatePosition);
  t.Field("updateRotation", &NavMeshAgent::updateRotation);
}

}  // namespace engine
