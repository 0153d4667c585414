/*
 * Caches the fighter found on the first child of the transform root at start, null when that child
 * is absent, and keeps one flag that each trigger entry overwrites.
 */
#include "game/strikes/TekmeKararVerici.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/player/PlayerController_A.hpp"

void TekmeKararVerici::Start() {
  engine::Transform& root = transform().root();
  engine::Transform* body = root.GetChild(0);
  plc = body ? body->gameObject().GetComponent<PlayerController_A>() : nullptr;
}

void TekmeKararVerici::OnTriggerEnter(engine::Collider& other) { lastWasTrigger = other.isTrigger(); }

REGISTER_COMPONENT(TekmeKararVerici) {}
