// Punches with either arm in three timed phases: a wind-up, a strike and a recovery, after which the
// fighter may punch again. Variant 1 also drives the forearm forward in every frame of the strike and
// waits until the fighter may punch again; variant 2 can start at any time, during another punch too.
// The left arm is the right arm's mirror with a few differences of its own: its wind-up ends while the
// timer is still below the duration, its elbow follows the pose list throughout, and its recovery also
// puts the upper arm and the root hinge back.
#include "engine/core/time.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "game/player/ForceEkleyici.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/strikes/strike_pose.hpp"

using engine::Quaternion;
using strike_pose::DriveHinge;
using strike_pose::Entry;
using strike_pose::Ft;
using strike_pose::PoseLimits;

namespace {

/// The punch tuning of one arm, read from the record when a phase starts.
struct PunchArm {
  engine::GameObject *upperArm, *shoulder, *forearm;
  float windUpSpringRate, windUpTargetRate, windUpSeconds;
  float strikeSpringRate, strikeTargetRate, strikeSeconds;
  float shoulderRate, shoulderSpring;
  Quaternion windUpShoulder, strikeShoulder;
};

PunchArm ArmOf(const PlayerController_A& f, bool right) {
  if (right)
    return {f.sagOmuzEk, f.sagOmuz, f.sagKol,
            f.saggerilmespringhiz, f.saggerilmetargetposhiz, f.saggerilmesure,
            f.sagvuruspringhiz, f.sagvurustargetposhiz, f.sagvurussure,
            f.sagyumruksure, f.sagyumrukspring,
            Quaternion(f.targetposx, f.targetposy, f.targetposz, f.targetposw),
            Quaternion(f.targetposx2, f.targetposy2, f.targetposz2, f.targetposw2)};
  // The left shoulder turns the mirror way: x and z change sign.
  return {f.solOmuzEk, f.solOmuz, f.solKol,
          f.solgerilmespringhiz, f.solgerilmetargetposhiz, f.solgerilmesure,
          f.solvuruspringhiz, f.solvurustargetposhiz, f.solvurussure,
          f.solyumruksure, f.solyumrukspring,
          Quaternion(-f.targetposx, f.targetposy, -f.targetposz, f.targetposw),
          Quaternion(-f.targetposx2, f.targetposy2, -f.targetposz2, f.targetposw2)};
}

const JointDegerleri& PunchPose(const PlayerController_A& f, bool right, size_t index) {
  return right ? Entry(f.sagKolJointlerYumruk, index) : Entry(f.solKolJointlerYumruk, index);
}

/// The shoulder's drives while punching: the arm's own spring, damper 10, no force limit.
void PunchDrives(const PunchArm& arm) { grab_pose::Drives(arm.shoulder, arm.shoulderSpring, 10); }

}  // namespace

// ---- Entries -------------------------------------------------------------------------------------

void PlayerController_A::SagKolYumrukAtma(engine::Transform* target) {
  if (tekrarYumrukAtabilir) SagKolYumrukGerilme(target);
}
void PlayerController_A::SolKolYumrukAtma(engine::Transform* target) {
  if (tekrarYumrukAtabilir) SolKolYumrukGerilme(target);
}
void PlayerController_A::SagKolYumrukAtma2(engine::Transform* target) { SagKolYumrukGerilme2(target); }
void PlayerController_A::SolKolYumrukAtma2(engine::Transform* target) { SolKolYumrukGerilme2(target); }

void PlayerController_A::SagKolYumrukGerilme(engine::Transform* t) { StartCoroutine(_SagKolYumrukGerilme(t)); }
void PlayerController_A::SolKolYumrukGerilme(engine::Transform* t) { StartCoroutine(_SolKolYumrukGerilme(t)); }
void PlayerController_A::SagKolYumrukGerilme2(engine::Transform* t) { StartCoroutine(_SagKolYumrukGerilme2(t)); }
void PlayerController_A::SolKolYumrukGerilme2(engine::Transform* t) { StartCoroutine(_SolKolYumrukGerilme2(t)); }
void PlayerController_A::SagKolYumrukAtis(engine::Transform* t) { StartCoroutine(_SagKolYumrukAtis(t)); }
void PlayerController_A::SolKolYumrukAtis(engine::Transform* t) { StartCoroutine(_SolKolYumrukAtis(t)); }
void PlayerController_A::SagKolYumrukAtis2(engine::Transform* t) { StartCoroutine(_SagKolYumrukAtis2(t)); }
void PlayerController_A::SolKolYumrukAtis2(engine::Transform* t) { StartCoroutine(_SolKolYumrukAtis2(t)); }

engine::Routine PlayerController_A::_SagKolYumrukGerilme(TransformRef t) { return _YumrukGerilme(true, 1, t); }
engine::Routine PlayerController_A::_SolKolYumrukGerilme(TransformRef t) { return _YumrukGerilme(false, 1, t); }
engine::Routine PlayerController_A::_SagKolYumrukGerilme2(TransformRef t) { return _YumrukGerilme(true, 2, t); }
engine::Routine PlayerController_A::_SolKolYumrukGerilme2(TransformRef t) { return _YumrukGerilme(false, 2, t); }
engine::Routine PlayerController_A::_SagKolYumrukAtis(TransformRef t) { return _YumrukAtis(true, 1, t); }
engine::Routine PlayerController_A::_SolKolYumrukAtis(TransformRef t) { return _YumrukAtis(false, 1, t); }
engine::Routine PlayerController_A::_SagKolYumrukAtis2(TransformRef t) { return _YumrukAtis(true, 2, t); }
engine::Routine PlayerController_A::_SolKolYumrukAtis2(TransformRef t) { return _YumrukAtis(false, 2, t); }

// ---- Wind-up ------------------------------------------------------------------------------------

engine::Routine PlayerController_A::_YumrukGerilme(bool right, int variant, TransformRef target) {
  tekrarYumrukAtabilir = false;
  yumrukAtiyor = true;
  ++vurusSayisi;
  const PunchArm arm = ArmOf(*this, right);
  const float s = arm.windUpSpringRate, t = arm.windUpTargetRate;
  // Lifting, the strike is skipped, and with it a wind-up shorter than the strike's duration + 1.
  float timer = kaldiririyor ? arm.strikeSeconds + 1 : 0;
  auto going = [&] { return right ? timer <= arm.windUpSeconds : timer < arm.windUpSeconds; };
  while (going()) {
    timer += Ft();
    const JointDegerleri& y0 = PunchPose(*this, right, 0);
    const JointDegerleri& y2 = PunchPose(*this, right, 2);
    const JointDegerleri& w0 = Entry(belJointDegerlerYumruk, 0);
    DriveHinge(arm.upperArm, y0.spring, s, y0.tp, t, y0.damper);
    PoseLimits(arm.upperArm, y0);
    grab_pose::TurnToward(arm.shoulder, arm.windUpShoulder, Ft() * arm.shoulderRate);
    PunchDrives(arm);
    if (right) {
      DriveHinge(arm.forearm, y2.spring, t, 68.4f, 20, y2.damper);
    } else {
      DriveHinge(arm.forearm, y2.spring, s, y2.tp, t, y2.damper);
      PoseLimits(arm.forearm, y2);
    }
    DriveHinge(gogus, w0.spring, s, w0.tp, t, w0.damper);
    strike_pose::StiffRoot(*this);
    co_await engine::NextFrame();
  }
  if (right) (variant == 1 ? SagKolYumrukAtis(target.get()) : SagKolYumrukAtis2(target.get()));
  else (variant == 1 ? SolKolYumrukAtis(target.get()) : SolKolYumrukAtis2(target.get()));
}

// ---- Strike -------------------------------------------------------------------------------------

engine::Routine PlayerController_A::_YumrukAtis(bool right, int variant, TransformRef) {
  const PunchArm arm = ArmOf(*this, right);
  const float s = arm.strikeSpringRate, t = arm.strikeTargetRate;
  for (float timer = kaldiririyor ? arm.strikeSeconds + 1 : 0; timer <= arm.strikeSeconds;) {
    timer += Ft();
    const JointDegerleri& y3 = PunchPose(*this, right, 3);
    const JointDegerleri& y5 = PunchPose(*this, right, 5);
    const JointDegerleri& w1 = Entry(belJointDegerlerYumruk, 1);
    DriveHinge(arm.upperArm, y3.spring, s, y3.tp, t, y3.damper);
    PoseLimits(arm.upperArm, y3);
    grab_pose::TurnToward(arm.shoulder, arm.strikeShoulder, Ft() * arm.shoulderRate);
    if (variant == 1 && arm.forearm)
      if (auto* body = arm.forearm->GetComponent<engine::Rigidbody>())
        body->AddForce(arm.forearm->transform().forward() * forcee, engine::ForceMode::Impulse);
    PunchDrives(arm);
    if (right) {
      auto elbow = grab_pose::SpringOf(arm.forearm);
      grab_pose::Spring(arm.forearm, 2000, 10, engine::Mathf::Lerp(elbow.targetPosition, 0.0f, Ft() * 20));
    } else {
      DriveHinge(arm.forearm, y5.spring, s, y5.tp, t, y5.damper);
    }
    PoseLimits(arm.forearm, y5);
    strike_pose::StiffRoot(*this);
    DriveHinge(gogus, w1.spring, s, w1.tp, t, w1.damper);
    co_await engine::NextFrame();
  }
  // The forearm pushes what it meets until the recovery, a tenth of a second later (both arms alike).
  SetStrikePusher(arm.forearm, true);
  Invoke(right ? &PlayerController_A::SagKolToparlama : &PlayerController_A::SolKolToparlama, 0.1f);
}

// ---- Recovery -----------------------------------------------------------------------------------

void PlayerController_A::SagKolToparlama() { YumrukToparlama(true); }
void PlayerController_A::SolKolToparlama() { YumrukToparlama(false); }

void PlayerController_A::YumrukToparlama(bool right) {
  const PunchArm arm = ArmOf(*this, right);
  // Off even while lifting: a forearm left pushing would shove the fighter it holds once a second.
  SetStrikePusher(arm.forearm, false);
  if (!kaldiririyor) {
    grab_pose::Target(arm.shoulder, Quaternion::identity());
    PunchDrives(arm);
    grab_pose::RestoreInitial(arm.forearm, right ? Entry(sagKolJointler, 2) : Entry(solKolJointler, 2));
    grab_pose::Spring(gogus, 400, 5, 0);
    grab_pose::Limits(gogus, belJoint.minLimit_i, belJoint.maxLimit_i);
    // Only the left recovery puts its upper arm back and straightens the root hinge.
    if (!right) {
      grab_pose::RestoreInitial(arm.upperArm, Entry(solKolJointler, 0));
      strike_pose::StiffRoot(*this);
    }
  }
  yumrukAtiyor = false;
  Invoke(&PlayerController_A::TekrarYumrukAtabilir, 0.05f);
}

void PlayerController_A::TekrarYumrukAtabilir() { tekrarYumrukAtabilir = true; }

void PlayerController_A::SetStrikePusher(engine::GameObject* part, bool on) {
  if (!part) return;
  if (auto* pusher = part->GetComponent<ForceEkleyici>()) pusher->isEnabled = on;
}

engine::Routine PlayerController_A::yumruk_say() {
  ++sag_yum;
  co_await engine::WaitForSecondsRealtime(yumruksure);
  yumruk = true;
}
