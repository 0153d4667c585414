/*
 * Enables the object's MeshFracture when a collider outside layer 19 enters its trigger; without
 * that component the event does nothing, and nothing here disables it again.
 */
#include "game/arena/fracturee.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/mesh_fracture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

namespace {
// The breakables layer.
constexpr int kBreakableLayer = 19;
}  // namespace

void fracturee::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer == kBreakableLayer) return;
  if (auto* fracture = GetComponent<engine::MeshFracture>()) fracture->SetEnabled(true);
}

REGISTER_COMPONENT(fracturee) {}
