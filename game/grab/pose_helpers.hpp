/*
 * Looks up a part's hinge or a shoulder's drive through PlayerController_A and writes its values,
 * doing nothing when there is no such joint. EaseToInitial and RestoreInitial build on the hinge
 * writers to bring a part back to its JointDegerleri, gradually or at once. TurnToward and Target
 * make the same split for shoulder rotations.
 */
#pragma once
// Small joint writers the lifting, throwing and settling routines share.

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/scene/game_object.hpp"
#include "game/player/PlayerController_A.hpp"

namespace grab_pose {

inline float Ft() { return engine::Time::deltaTime; }

inline void Spring(engine::GameObject* part, float spring, float damper, float target) {
  if (auto* hinge = PlayerController_A::Hinge(part)) hinge->SetSpring({spring, damper, target});
}

inline void Limits(engine::GameObject* part, float lower, float upper) {
  if (auto* hinge = PlayerController_A::Hinge(part)) hinge->SetLimitRange(lower, upper);
}

inline engine::JointSpring SpringOf(engine::GameObject* part) {
  auto* hinge = PlayerController_A::Hinge(part);
  // Without a hinge a default spring is returned, so EaseToInitial can still compute with it; its
  // write is then skipped by Spring.
  return hinge ? hinge->spring() : engine::JointSpring{};
}

/// Normalised blend of the drive's target rotation towards `goal`.
inline void TurnToward(engine::GameObject* shoulder, engine::Quaternion goal, float t) {
  if (auto* drive = PlayerController_A::Drive(shoulder))
    drive->SetTargetRotation(engine::Quaternion::Lerp(drive->targetRotation(), goal, engine::Mathf::Clamp01(t)));
}

inline void Target(engine::GameObject* shoulder, engine::Quaternion goal) {
  if (auto* drive = PlayerController_A::Drive(shoulder)) drive->SetTargetRotation(goal);
}

inline void Drives(engine::GameObject* shoulder, float spring, float damper, float maxForce = engine::Mathf::Infinity) {
  if (auto* drive = PlayerController_A::Drive(shoulder)) {
    drive->SetAngularXDrive({spring, damper, maxForce});
    drive->SetAngularYZDrive({spring, damper, maxForce});
  }
}

/// Eases a hinge's spring towards the template's own values.
inline void EaseToInitial(engine::GameObject* part, const JointDegerleri& values, float springRate, float targetRate) {
  auto s = SpringOf(part);
  // Each call covers a share of the remaining gap: with a frame of 0.02 s and a rate of 5 the
  // share is 0.1, so a spring at 0 heading for 100 goes to 10, then 19. It must be called every
  // frame to arrive.
  Spring(part, engine::Mathf::Lerp(s.spring, values.spring_i, Ft() * springRate),
         engine::Mathf::Lerp(s.damper, values.damper_i, Ft() * springRate),
         engine::Mathf::Lerp(s.targetPosition, values.tp_i, Ft() * targetRate));
}

inline void RestoreInitial(engine::GameObject* part, const JointDegerleri& values) {
  Spring(part, values.spring_i, values.damper_i, values.tp_i);
  Limits(part, values.minLimit_i, values.maxLimit_i);
}

}  // namespace grab_pose
