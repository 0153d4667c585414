/*
 * Moves props without input: one component swings on a sine wave around the position recorded in
 * Awake, while two others add a step to their current position each frame. Movement goes through a
 * KinematicMover, which is bound to the transform before it is asked to move.
 */
#include "game/arena/Travellers.hpp"

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

using engine::Time;
using engine::Vector3;

namespace {
// Metres per second of the travellers along world z.
constexpr float kTravelSpeed = 100;

void TravelZ(arena::KinematicMover& mover, engine::Transform& t, float metres) {
  mover.Bind(t);
  mover.MoveTo(mover.position() + Vector3{0, 0, metres});
}
}  // namespace

void MovementController::Awake() {
  baslangic_ = transform().position();
  mover_.Bind(transform());
}

void MovementController::Update() {
  // The phase builds up in radians, so a speed of 2 completes a swing in about 3.14 seconds, and a
  // changed speed carries on from the current phase.
  sayac_ += Time::deltaTime * speed;
  float wave = std::sin(sayac_);
  Vector3 offset{moveX ? amplitude.x * wave : 0, moveY ? amplitude.y * wave : 0, moveZ ? amplitude.z * wave : 0};
  mover_.MoveTo(baslangic_ + offset);
}

void ileri_git::Update() { TravelZ(mover_, transform(), kTravelSpeed * Time::deltaTime); }

void geri_git::LateUpdate() { TravelZ(mover_, transform(), -kTravelSpeed * Time::deltaTime); }

REGISTER_COMPONENT(MovementController) {
  t.Field("moveX", &MovementController::moveX);
  t.Field("moveY", &MovementController::moveY);
  t.Field("moveZ", &MovementController::moveZ);
  t.Field("speed", &MovementController::speed);
  t.Field("amplitude", &MovementController::amplitude);
}
REGISTER_COMPONENT(ileri_git) {}
REGISTER_COMPONENT(geri_git) {}
