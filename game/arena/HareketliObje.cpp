/*
 * Runs the glove and the trap as chains of coroutines: an outward motion, a delayed Invoke, then a
 * return. Both share one lock, tekrarKullanabilir, which is cleared when the outward motion begins
 * and set again when the return ends. Start records the rest pose that the returns aim for, so it
 * has to run before anything is triggered. Movement goes through Mover(), which also reports a
 * pose already sent but not yet taken by the physics.
 */
#include "game/arena/HareketliObje.hpp"

#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

using engine::Quaternion;
using engine::Vector3;

namespace arena {

Vector3 UnitAxis(Axis axis) {
  switch (axis) {
    case Axis::X: return Vector3::right();
    case Axis::Y: return Vector3::up();
    default: return Vector3::forward();
  }
}

Vector3 OwnAxis(const Quaternion& rotation, Axis axis) { return rotation * UnitAxis(axis); }

// Returns a reference into `euler`, so TurnSwing can add to the chosen angle in place; the vector
// must outlive it.
float& AngleOn(Vector3& euler, Axis axis) {
  switch (axis) {
    case Axis::X: return euler.x;
    case Axis::Y: return euler.y;
    default: return euler.z;
  }
}

}  // namespace arena

namespace {
// The glove travels towards a point one unit ahead at this rate for kLaunchTime, waits kHoldTime and is
// pulled home for kPullTime at this rate times `speed`; the trap turns at kSwingRate times `speed`
// until it is kSwingAngle past its start, waits kHoldTime and turns back.
constexpr float kGloveRate = 50, kLaunchTime = 0.1f, kHoldTime = 1, kPullTime = 0.4f;
constexpr float kSwingRate = 200, kSwingAngle = 70;
}  // namespace

// Binds on first use, so callers need no set-up step.
arena::KinematicMover& HareketliObje::Mover() {
  if (!mover_.bound()) mover_.Bind(transform());
  return mover_;
}

void HareketliObje::Start() {
  // Replaces any value ilkPos and ilkRot were given beforehand. Both are world values, while the
  // angle below is relative to the parent.
  ilkPos = transform().position();
  ilkRot = transform().rotation();
  Vector3 start = transform().localEulerAngles();
  ilkAci_ = arena::AngleOn(start, axis);
}

void HareketliObje::BoxEldiveniFirlat() {
  if (!tekrarKullanabilir) return;
  StartCoroutine(_BoxEldiveniFirlat());
}

engine::Routine HareketliObje::_BoxEldiveniFirlat() {
  tekrarKullanabilir = false;
  float timer = 0;
  while (timer <= kLaunchTime) {
    timer += engine::Time::deltaTime;
    auto& mover = Mover();
    Vector3 at = mover.position();
    // The target is recomputed from the current position, so it stays one unit ahead and the glove
    // keeps a steady pace: a frame of 0.01 s moves it 50 * 0.01 = 0.5 units.
    Vector3 ahead = at + arena::OwnAxis(mover.rotation(), axis);
    mover.MoveTo(Vector3::Lerp(at, ahead, kGloveRate * engine::Time::deltaTime));
    co_await engine::NextFrame();
  }
  // The lock stays closed through the wait and the pull, so a new trigger cannot start a second
  // launch.
  Invoke(&HareketliObje::BoxEldiveniCek, kHoldTime);
}

void HareketliObje::BoxEldiveniCek() { StartCoroutine(_BoxEldiveniCek()); }

engine::Routine HareketliObje::_BoxEldiveniCek() {
  float timer = 0;
  while (timer <= kPullTime) {
    timer += engine::Time::deltaTime;
    auto& mover = Mover();
    // Here the target is fixed, so each frame covers a share of what remains and the glove slows
    // as it nears home: at speed 1 and 0.01 s, half the remaining distance.
    mover.MoveTo(Vector3::Lerp(mover.position(), ilkPos, kGloveRate * speed * engine::Time::deltaTime));
    co_await engine::NextFrame();
  }
  // The loop ends by time, not by arrival, so this closes whatever gap is left.
  Mover().MoveTo(ilkPos);
  tekrarKullanabilir = true;
}

void HareketliObje::KapanCalis() {
  if (!tekrarKullanabilir) return;
  StartCoroutine(_KapanCalis());
}

float HareketliObje::SwingAngle() {
  Vector3 euler = Mover().localRotation().eulerAngles();
  return arena::AngleOn(euler, axis);
}

void HareketliObje::TurnSwing(float degrees) {
  Vector3 euler = Mover().localRotation().eulerAngles();
  arena::AngleOn(euler, axis) += degrees;
  Mover().TurnToLocal(Quaternion::Euler(euler));
}

engine::Routine HareketliObje::_KapanCalis() {
  tekrarKullanabilir = false;
  // The angle is tested before each turn, so the swing can overshoot by up to one step: from 0 at
  // speed 1 with frames of 0.02 s it turns 4 degrees at a time, still turns at 68 and stops at 72.
  while (SwingAngle() <= ilkAci_ + kSwingAngle) {
    TurnSwing(kSwingRate * speed * engine::Time::deltaTime);
    co_await engine::NextFrame();
  }
  Invoke(&HareketliObje::KapanReset, kHoldTime);
}

void HareketliObje::KapanReset() { StartCoroutine(_KapanReset()); }

engine::Routine HareketliObje::_KapanReset() {
  while (SwingAngle() >= ilkAci_) {
    TurnSwing(-kSwingRate * speed * engine::Time::deltaTime);
    co_await engine::NextFrame();
  }
  Mover().JumpTo(ilkRot);
  tekrarKullanabilir = true;
}

REGISTER_COMPONENT(HareketliObje) {
  engine::RegisterEnum<HareketTipi>({{"BoxEldiveni", HareketTipi::BoxEldiveni}, {"Kapan", HareketTipi::Kapan}});
  engine::RegisterEnum<Axis>({{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}});
  t.Field("hareketTipi", &HareketliObje::hareketTipi);
  t.Field("axis", &HareketliObje::axis);
  t.Field("speed", &HareketliObje::speed);
  t.Field("ilkPos", &HareketliObje::ilkPos);
  t.Field("ilkRot", &HareketliObje::ilkRot);
  t.Field("tekrarKullanabilir", &HareketliObje::tekrarKullanabilir);
  t.Method("BoxEldiveniFirlat", &HareketliObje::BoxEldiveniFirlat);
  t.Method("BoxEldiveniCek", &HareketliObje::BoxEldiveniCek);
  t.Method("KapanCalis", &HareketliObje::KapanCalis);
  t.Method("KapanReset", &HareketliObje::KapanReset);
}
