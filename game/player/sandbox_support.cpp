/*
 * Supports a test scene: one component clears the match manager's firstt flag as it wakes, the
 * other jumps the camera to its offset from hedef at Start and eases after it from then on.
 */
#include "game/player/sandbox_support.hpp"

#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/match/GameManager_A.hpp"

using engine::Quaternion;
using engine::Vector3;

void SandboxKurulum::Awake() { GameManager_A::firstt = false; }

void TakipKamera::Start() {
  if (!hedef) return;
  transform().SetPosition(hedef->transform().position() + offset);
  transform().SetRotation(Quaternion::LookRotation(-offset));
}

void TakipKamera::LateUpdate() {
  if (!hedef) return;
  Vector3 goal = hedef->transform().position() + offset;
  // Moves by a share of the remaining gap, so the camera slows as it closes in: with hiz 4 at 50
  // frames a second, 8 percent a frame.
  transform().SetPosition(Vector3::Lerp(transform().position(), goal, engine::Time::deltaTime * hiz));
  transform().SetRotation(Quaternion::LookRotation(-offset));
}

REGISTER_COMPONENT(SandboxKurulum) {}
REGISTER_COMPONENT(TakipKamera) {
  t.Field("hedef", &TakipKamera::hedef);
  t.Field("offset", &TakipKamera::offset);
  t.Field("hiz", &TakipKamera::hiz);
}
