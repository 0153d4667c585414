#include "engine/nav/nav_mesh_carve.hpp"

#include "engine/nav/navigation_world.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

// A volume appearing or leaving changes the mesh: bake again on next use.
void NavMeshCarve::OnEnable() {
  if (auto* nav = world().findService<NavigationWorld>()) nav->Invalidate();
}
void NavMeshCarve::OnDisable() {
  if (auto* nav = world().findService<NavigationWorld>()) nav->Invalidate();
}

REGISTER_COMPONENT(NavMeshCarve) {
  t.Field("center", &NavMeshCarve::center, FieldRule::Range(-1e4, 1e4));
  t.Field("size", &NavMeshCarve::size, FieldRule::NotNegative(1e4));
}

}  // namespace engine
