#pragma once
// The celebration pose the winner holds in the arena and the podium figures hold on the results
// screen: arm and waist hinges stiffening towards the fighter's pose records, the legs straight.

namespace engine {
class HingeJoint;
}
class PlayerController_A;

namespace winner_pose {

/// How long a celebration lasts, in seconds of accumulated frame time.
inline constexpr float kPoseSeconds = 200.0f;

/// One frame of the pose for the upper-arm, elbow and waist hinges: each spring grows by a share of
/// its record's spring (so the pose stiffens the longer it lasts, faster at a higher frame rate), the
/// damper and limits are the record's, and the target eases towards the record's.
void StiffenArmsAndWaist(PlayerController_A& fighter, float frameTime);
/// The four leg drivers' hinges aimed at 0, spring and damper kept.
void StraightenLegs(PlayerController_A& fighter);

}  // namespace winner_pose
