#pragma once
// Joint writers the strike routines share, on top of the grab work's: a hinge's spring and target
// driven towards goals at their own rates, the pose records by index, and the root hinge held stiff.

#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "game/grab/pose_helpers.hpp"
#include "game/player/PlayerController_A.hpp"

namespace strike_pose {

using grab_pose::Ft;

/// Spring towards `spring` at `springRate`, target towards `target` at `targetRate`; the damper set to
/// `damper`, or left as it is.
inline void DriveHinge(engine::GameObject* part, float spring, float springRate, float target, float targetRate,
                       std::optional<float> damper = std::nullopt) {
  auto now = grab_pose::SpringOf(part);
  grab_pose::Spring(part, engine::Mathf::Lerp(now.spring, spring, Ft() * springRate), damper.value_or(now.damper),
                    engine::Mathf::Lerp(now.targetPosition, target, Ft() * targetRate));
}

/// The pose's own limits (lower, upper) on the hinge.
inline void PoseLimits(engine::GameObject* part, const JointDegerleri& pose) {
  grab_pose::Limits(part, pose.minLimit, pose.maxLimit);
}

/// Entry `index` of a joint-value list; a list the template left short reads as zeros.
template <typename Record> const JointDegerleri& Entry(const std::vector<Record>& list, size_t index) {
  static const JointDegerleri none{};
  return index < list.size() ? list[index] : none;
}

/// The root hinge as every punch phase holds it: stiff and straight.
inline void StiffRoot(const PlayerController_A& fighter) {
  if (auto* root = fighter.rootHinge()) root->SetSpring({20000, 1, 0});
}

}  // namespace strike_pose
