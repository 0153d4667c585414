/*
 * Drives a ragdoll limb through its joint every frame. Start finds the object tagged ayakHareket
 * and caches the hinge; without that object Update does nothing. Update then takes one of three
 * routes: legs (kol off) and inverted arms follow the reference's swing through a hinge spring,
 * while the other arms ease a configurable joint toward a fixed rotation. The stop flag is read on
 * each route, with a different effect.
 */
#include "game/player/piernasmov.hpp"

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"  // before the joints, which hold body handles
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "game/player/fighter_rules.hpp"

using engine::Mathf::Clamp;
using engine::Quaternion;

void piernasmov::Start() {
  if (auto* reference = world().FindWithTag("ayakHareket")) objetivo = &reference->transform();
  // Arms begin stopped whatever value was serialized, and nothing in this class clears the flag
  // again.
  if (kol) stop = true;
  hj = GetComponent<engine::HingeJoint>();
}

float piernasmov::ReferenceAngle(const engine::Transform& reference) {
  // The clamps in Update need the signed form: a swing of 350 has to count as -10, or it would be
  // pinned at the upper limit.
  return fighter_rules::Signed(reference.localEulerAngles().x);
}

void piernasmov::Update() {
  if (!objetivo) return;
  float a = ReferenceAngle(*objetivo);
  if (!kol) {
    // A stopped leg keeps the last target it was given.
    if (stop || !hj) return;
    auto spring = hj->spring();
    auto limits = hj->limits();
    // Stays 5 degrees inside the hinge limits: with limits of -60 and 60, a swing of 70 becomes
    // 55.
    float target = Clamp(a, limits.min + 5, limits.max - 5);
    spring.targetPosition = invertido ? -target : target;
    hj->SetSpring(spring);
    return;
  }
  if (invertido) {
    if (!hj) return;
    auto limits = hj->limits();
    // A zero spring lets a stopped arm hang limp, where a stopped leg still holds its target.
    if (stop)
      hj->SetSpring({0, 0, 0});
    else
      hj->SetSpring({2000, 0, -Clamp(a, limits.min + 20, limits.max - 20)});
    return;
  }
  auto* drive = GetComponent<engine::ConfigurableJoint>();
  if (!drive) return;
  // The two sides mirror each other: sag flips the signs of x and z.
  Quaternion goal = sag ? (stop ? Quaternion(-0.1f, 0, 0.2f, 1) : Quaternion(-0.75f, -1, 0.5f, 0))
                        : (stop ? Quaternion(0.1f, 0, -0.2f, 1) : Quaternion(0.75f, -1, -0.5f, 0));
  // Covers a share of the remaining turn, about a third per frame at 60 frames a second.
  drive->SetTargetRotation(Quaternion::Lerp(drive->targetRotation(), goal, engine::Time::deltaTime * 20));
}

REGISTER_COMPONENT(piernasmov) {
  t.Field("invertido", &piernasmov::invertido);
  t.Field("targetRotMultiplier", &piernasmov::targetRotMultiplier);
  t.Field("stop", &piernasmov::stop);
  t.Field("kol", &piernasmov::kol);
  t.Field("sag", &piernasmov::sag);
}
