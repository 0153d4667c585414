// Bending down over a grabbed fighter, lifting it overhead from standing or from lying, the short
// reach pose while the grab input is on, and the legs after a lift.
#include "engine/core/math.hpp"
#include "engine/scene/game_object.hpp"
#include "game/grab/grab_rules.hpp"
#include "game/grab/pose_helpers.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/piernasmov.hpp"

using engine::Mathf::Lerp;
using engine::Quaternion;
using grab_pose::Ft;

namespace {

/// The three poses share one per-pass shape and differ in these values.
struct LiftPose {
  bool fromTemplateTarget;  // upper arms ease to the record's target instead of +-70
  Quaternion rightShoulder, leftShoulder;
  // Multiplied by the frame time to give each pass's turn step, so 40 turns the shoulders four
  // times as fast as 10.
  float shoulderRate;
  float elbowTarget;
  // When false, Apply leaves the root hinge and the waist alone and rootTarget is not read.
  bool rootAndWaist;
  float rootTarget;
};

constexpr LiftPose kStanding{false, {1, 0.76f, 0.18f, -0.6f}, {-1, 0.76f, -0.18f, -0.6f}, 10, 0, true, 0};
constexpr LiftPose kLying{true, {-0.7f, -0.57f, 0.53f, 0.83f}, {0.7f, -0.57f, -0.53f, 0.83f}, 10, 60, true, -40};
constexpr LiftPose kReach{true, {-0.7f, -0.97f, 0.53f, 0.83f}, {0.7f, -0.97f, -0.53f, 0.83f}, 40, 60, false, 0};

// Starts from the joint's present spring and target, so the change builds up over repeated passes.
// With a 0.02 s frame the factor is 0.01: from 0 towards 70 the first pass sets 0.7. Damper and
// limits take the record's values at once.
void GrowUpperArm(engine::GameObject* upperArm, const JointDegerleri& entry, float standingTarget, bool fromTemplate) {
  auto s = grab_pose::SpringOf(upperArm);
  float goal = fromTemplate ? entry.tp : standingTarget;
  grab_pose::Spring(upperArm, grab_rules::GrownSpring(s.spring, entry.spring), entry.damper,
                    Lerp(s.targetPosition, goal, Ft() * 0.5f));
  grab_pose::Limits(upperArm, entry.minLimit, entry.maxLimit);
}

}  // namespace

struct PlayerController_A_LiftPass {
  // One frame's step of a pose; the coroutines below call it once per frame for as long as the
  // pose lasts. Both arm tables must hold at least three entries: entry 0 describes the upper arm,
  // entry 2 the forearm.
  static void Apply(PlayerController_A& f, const LiftPose& pose) {
    const auto& r0 = f.sagKolJointler.at(0);
    const auto& r2 = f.sagKolJointler.at(2);
    const auto& l0 = f.solKolJointler.at(0);
    const auto& l2 = f.solKolJointler.at(2);
    GrowUpperArm(f.sagOmuzEk, r0, 70, pose.fromTemplateTarget);
    grab_pose::TurnToward(f.sagOmuz, pose.rightShoulder, Ft() * pose.shoulderRate);
    grab_pose::Drives(f.sagOmuz, 4000, 10);
    grab_pose::Spring(f.sagKol, 8000, 10, pose.elbowTarget);
    grab_pose::Limits(f.sagKol, r2.minLimit, r2.maxLimit);
    // The left arm mirrors the right, hence -70 here against 70 above.
    GrowUpperArm(f.solOmuzEk, l0, -70, pose.fromTemplateTarget);
    grab_pose::TurnToward(f.solOmuz, pose.leftShoulder, Ft() * pose.shoulderRate);
    grab_pose::Drives(f.solOmuz, 4000, 10);
    grab_pose::Spring(f.solKol, 8000, 10, pose.elbowTarget);
    grab_pose::Limits(f.solKol, l2.minLimit, l2.maxLimit);
    if (!pose.rootAndWaist) return;
    if (auto* root = f.rootHinge()) {
      root->SetSpring({2000, 5, pose.rootTarget});
      root->SetLimitRange(-40, 40);
    }
    auto w = grab_pose::SpringOf(f.gogus);
    grab_pose::Spring(f.gogus, grab_rules::GrownSpring(w.spring, f.belJoint.spring), f.belJoint.damper,
                      Lerp(w.targetPosition, f.belJoint.tp, Ft() * 0.5f));
    grab_pose::Limits(f.gogus, f.belJoint.minLimit, f.belJoint.maxLimit);
  }
};

void PlayerController_A::egil() {
  // The flag also stays up during a lift, so a new bend cannot start until a release has lowered
  // it.
  if (!kaldiririyor) StartCoroutine(_Egil());
}

// Bends the waist for about 0.4 s. It raises kaldiririyor but does not lower it; that is left to
// the release, through _SagKolBirak or kaldiririyor_false.
engine::Routine PlayerController_A::_Egil() {
  crouch();
  float timer = 0;
  egildi = true;
  kaldiririyor = true;
  while (timer <= 0.4f) {
    timer += Ft();
    auto w = grab_pose::SpringOf(gogus);
    // The target closes in fast: with a 0.01 s frame each pass covers 0.7 of the gap, so from 0 it
    // goes to 63 and then 81.9.
    grab_pose::Spring(gogus, 2000, 5, Lerp(w.targetPosition, 90, Ft() * 70));
    grab_pose::Limits(gogus, -30, 90);
    grab_pose::TurnToward(sagOmuz, {-0.55f, -1, 0.3f, 0.5f}, Ft() * 20);
    grab_pose::TurnToward(solOmuz, {0.55f, -1, -0.3f, 0.5f}, Ft() * 20);
    co_await engine::NextFrame();
  }
  // Aims the waist straight again in one step; the wide limits from the loop stay in force.
  grab_pose::Spring(gogus, 2000, 5, 0);
}

// Neither lift checks kaldiririyor: a bend has already raised it, so a check here would block the
// lift that follows the bend.
void PlayerController_A::Kaldir() { StartCoroutine(_Kaldir()); }
void PlayerController_A::Kaldir_yatiyor() { StartCoroutine(_Kaldir_yatiyor()); }

void PlayerController_A::LiftBegins() {
  yatiyor = false;
  if (!isAI && GameManager_A::gameManager) GameManager_A::gameManager->SpawnYakaladi();
  kaldiririyor = true;
  carrying = true;
}

// kollarhavada goes up only once the pose has run its time. DisardanFirlat tests it, so a throw
// asked for from outside is ignored until then.
void PlayerController_A::LiftEnds() {
  kaldir_sonrasi();
  egildi = false;
  kollarhavada = true;
}

engine::Routine PlayerController_A::_Kaldir() {
  LiftBegins();
  for (float timer = 0; timer <= 0.3f;) {
    timer += Ft();
    PlayerController_A_LiftPass::Apply(*this, kStanding);
    co_await engine::NextFrame();
  }
  SetLegDriversStop(false);
  LiftEnds();
}

engine::Routine PlayerController_A::_Kaldir_yatiyor() {
  LiftBegins();
  for (float timer = 0; timer <= 0.3f;) {
    timer += Ft();
    PlayerController_A_LiftPass::Apply(*this, kLying);
    co_await engine::NextFrame();
  }
  LiftEnds();
}

void PlayerController_A::Kaldir2() {
  // The reach pose drives the same arm joints as the bend and the lifts, so it must not start
  // while one of them is on.
  if (!kaldiririyor && gameObject().activeInHierarchy()) StartCoroutine(_Kaldir2());
}

engine::Routine PlayerController_A::_Kaldir2() {
  float timer = 0;
  do {
    PlayerController_A_LiftPass::Apply(*this, kReach);
    co_await engine::NextFrame();
    timer += Ft();
  } while (timer <= 0.1f);
}

// Switches the leg drivers back on and sets the shins' target to 0, keeping their present spring
// and damper.
void PlayerController_A::kaldir_sonrasi() {
  for (auto* leg : {bacak1.get(), bacak2.get()})
    if (leg)
      for (auto* driver : leg->GetComponents<piernasmov>()) driver->SetEnabled(true);
  for (auto* shin : {kaval1.get(), kaval2.get()}) {
    auto s = grab_pose::SpringOf(shin);
    grab_pose::Spring(shin, s.spring, s.damper, 0);
  }
}

// A method of its own so that Invoke can delay it, as _SagKolBirak does for an opponent.
void PlayerController_A::kaldiririyor_false() { kaldiririyor = false; }

// Shows the reach pose, which lasts about 0.1 s, and lets the arms settle 0.2 s after the call,
// when the pose has normally ended.
void PlayerController_A::waiting() {
  Kaldir2();
  Invoke(&PlayerController_A::waiting2, 0.2f);
}

void PlayerController_A::waiting2() {
  // Tested again because a bend or lift may have begun during the delay; settling the arms then
  // would work against it.
  if (kaldiririyor || !gameObject().activeInHierarchy()) return;
  StartCoroutine(_SagKolBirak2());
  StartCoroutine(_SolKolBirak2());
}
