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

REGISTER_COMPONENT(NavMeshAgent) {
  t.Field("speed", &NavMeshAgent::speed);
  t.Field("acceleration", &NavMeshAgent::acceleration);
  t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  t.Field("radius", &NavMeshAgent::radius);
  t.Field("height", &NavMeshAgent::height);
  t.Field("updatePosition", &NavMeshAgent::updatePosition);
  t.Field("updateRotation", &NavMeshAgent::updateRotation);
}

}  // namespace engine
