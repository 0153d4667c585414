#include "game/results/winner_pose.hpp"

#include "engine/core/math.hpp"
#include "engine/physics/rigidbody.hpp"  // before the joints, which hold body handles
#include "engine/physics/hinge_joint.hpp"
#include "game/grab/pose_helpers.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/piernasmov.hpp"

namespace winner_pose {

namespace {

// Share of the record's spring added every frame.
constexpr float kSpringGrowthPerFrame = 0.025f;
constexpr float kTargetRate = 5.0f;

void EaseHingeToRecord(engine::GameObject* part, const JointDegerleri& record, float frameTime) {
  if (!part) return;
  auto s = grab_pose::SpringOf(part);
  grab_pose::Spring(part, s.spring + kSpringGrowthPerFrame * record.spring, record.damper,
                    engine::Mathf::Lerp(s.targetPosition, record.tp, engine::Mathf::Clamp01(kTargetRate * frameTime)));
  grab_pose::Limits(part, record.minLimit, record.maxLimit);
}

/// The record as the right upper arm takes it. The fighter template gives both upper arms the same
/// target while their hinges turn about mirrored axes (the lift raises them with 70 and -70): the left
/// arm's target raises it, and the right arm needs the target and the limits mirrored to rise alike.
JointDegerleri Mirrored(const JointDegerleri& record) {
  JointDegerleri m = record;
  m.tp = -record.tp;
  m.minLimit = -record.maxLimit;
  m.maxLimit = -record.minLimit;
  return m;
}

}  // namespace

void StiffenArmsAndWaist(PlayerController_A& f, float frameTime) {
  if (f.sagKolJointler.size() > 2) {
    EaseHingeToRecord(f.sagOmuzEk.get(), Mirrored(f.sagKolJointler[0]), frameTime);
    EaseHingeToRecord(f.sagKol.get(), f.sagKolJointler[2], frameTime);
  }
  if (f.solKolJointler.size() > 2) {
    EaseHingeToRecord(f.solOmuzEk.get(), f.solKolJointler[0], frameTime);
    EaseHingeToRecord(f.solKol.get(), f.solKolJointler[2], frameTime);
  }
  EaseHingeToRecord(f.gogus.get(), f.belJoint, frameTime);
}

void StraightenLegs(PlayerController_A& f) {
  for (auto* driver : {f.p1.get(), f.p2.get(), f.p3.get(), f.p4.get()})
    if (auto* hinge = driver ? driver->GetComponent<engine::HingeJoint>() : nullptr) {
      auto s = hinge->spring();
      s.targetPosition = 0;
      hinge->SetSpring(s);
    }
}

}  // namespace winner_pose
