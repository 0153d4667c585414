/*
 * Turns props about their own axes in small steps per frame or per physics step. The components
 * work out an angle from speed and elapsed time and hand it to TurnOwn, which goes through a mover
 * bound on first use. In rotate_timer a repeating call starts a turn and an angle check ends it.
 */
#include "game/arena/TurningProps.hpp"

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

using engine::Quaternion;
using engine::Time;
using engine::Vector3;

namespace arena {

KinematicMover& TurningProp::Mover() {
  if (!mover_.bound()) mover_.Bind(transform());
  return mover_;
}

// Multiplying on the right turns the object about its own axes; the reverse order would turn it
// about the world's.
void TurningProp::TurnOwn(const Quaternion& byOwnAxes) { Mover().TurnTo(Mover().rotation() * byOwnAxes); }

}  // namespace arena

void Rotator::Update() { TurnOwn(Quaternion::AngleAxis(speed * Time::deltaTime, arena::UnitAxis(axis))); }

void RotationController::Update() {
  float dt = Time::deltaTime;
  // At the default speeds a 0.02 s frame gives 0.4, 0.8 and 1.6 degrees, applied as one combined
  // rotation.
  TurnOwn(Quaternion::Euler(speedX * dt, speedY * dt, speedZ * dt));
}

void rotate_timer::Start() {
  InvokeRepeating(&rotate_timer::don, timer, timer);
  baslangicAcilari_ = transform().eulerAngles();
}

void rotate_timer::don() { rotate = true; }

void rotate_timer::Update() {
  if (rotate) TurnOwn(Quaternion::AngleAxis(speed * Time::deltaTime, Vector3::forward()));
  // Back at the whole degree it started from: one full turn is done (or the first step was too small
  // to leave it).
  if (std::trunc(Mover().rotation().eulerAngles().z) == std::trunc(baslangicAcilari_.z)) rotate = false;
}

void rotateAllAxis::Start() {
  xSpeed = engine::Random::Range(XspeedMin, XspeedMax);
  ySpeed = engine::Random::Range(YspeedMin, YspeedMax);
  zSpeed = engine::Random::Range(ZspeedMin, ZspeedMax);
}

void rotateAllAxis::FixedUpdate() {
  const float step = Time::fixedDeltaTime;
  // A drawn speed below 1, negative ones included, leaves its axis still.
  if (xSpeed >= 1) TurnOwn(Quaternion::AngleAxis(xSpeed * step, Vector3::right()));
  if (ySpeed >= 1) TurnOwn(Quaternion::AngleAxis(ySpeed * step, Vector3::up()));
  if (zSpeed >= 1) TurnOwn(Quaternion::AngleAxis(zSpeed * step, Vector3::forward()));
}

REGISTER_COMPONENT(Rotator) {
  t.Field("axis", &Rotator::axis);
  t.Field("speed", &Rotator::speed);
}
REGISTER_COMPONENT(RotationController) {
  t.Field("speedX", &RotationController::speedX);
  t.Field("speedY", &RotationController::speedY);
  t.Field("speedZ", &RotationController::speedZ);
}
REGISTER_COMPONENT(rotate_timer) {
  t.Field("rotate", &rotate_timer::rotate);
  t.Field("timer", &rotate_timer::timer);
  t.Field("speed", &rotate_timer::speed);
  t.Method("don", &rotate_timer::don);
}
REGISTER_COMPONENT(rotateAllAxis) {
  t.Field("XspeedMin", &rotateAllAxis::XspeedMin);
  t.Field("XspeedMax", &rotateAllAxis::XspeedMax);
  t.Field("YspeedMin", &rotateAllAxis::YspeedMin);
  t.Field("YspeedMax", &rotateAllAxis::YspeedMax);
  t.Field("ZspeedMin", &rotateAllAxis::ZspeedMin);
  t.Field("ZspeedMax", &rotateAllAxis::ZspeedMax);
  t.Field("xSpeed", &rotateAllAxis::xSpeed);
  t.Field("ySpeed", &rotateAllAxis::ySpeed);
  t.Field("zSpeed", &rotateAllAxis::zSpeed);
}
