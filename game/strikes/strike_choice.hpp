#pragma once
// What a strike gesture or an opponent's decision turns into: which fighter is the one ahead, which arm
// punches it (or whether the head butts it), and where a kick goes. The player's touch controller and
// the opponents' strike decisions share these rules, so both fight alike.

#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Transform;
}
class PlayerController_A;

namespace strikes {

/// How wide "ahead" is: this many degrees either side of the fighter's heading.
inline constexpr float kAheadHalfAngle = 50.0f;

/// A fighter seen from another: where it stands and whether it could be struck.
struct Seen {
  engine::Vector3 position;
  bool standing = true;
};

/// Index of the nearest standing fighter within `range` metres along the ground and `halfAngle`
/// degrees of the heading `yawDegrees` (0 = +Z, 90 = +X), seen from `from`; none when nobody is.
std::optional<size_t> NearestAhead(engine::Vector3 from, float yawDegrees, const std::vector<Seen>& others,
                                   float range, float halfAngle = kAheadHalfAngle);

enum class Blow { RightPunch, LeftPunch, RightPunch2, LeftPunch2, Headbutt };

/// The blow a punch gesture makes: a punch with the nearer arm (the right one when nobody is ahead),
/// variant 1 when it is ready; while one is under way, a headbutt when the one ahead is within
/// `headbuttReach` and the head is ready, else a variant-2 punch.
Blow ChooseBlow(std::optional<float> aheadDistance, bool rightArmNearer, bool punchReady, bool headbuttReady,
                float headbuttReach);
/// The punch alone, for the punch key.
Blow ChoosePunch(bool rightArmNearer, bool punchReady);

/// Standing, free and not already kicking: not down, out, held, holding, lifting or clinging to a wall.
bool MayStrike(const PlayerController_A& fighter);
/// The heading of the fighter's pelvis, degrees (0 = +Z, 90 = +X).
float HeadingOf(const PlayerController_A& fighter);
/// The standing opponent ahead of `fighter` nearest to it within `range`, among the match's fighters.
PlayerController_A* OpponentAhead(const PlayerController_A& fighter, float range);
/// Ground distance between two fighters.
float GroundDistance(const PlayerController_A& a, const PlayerController_A& b);

/// Starts the blow at `target` (which may be none).
void Deliver(PlayerController_A& fighter, Blow blow, engine::Transform* target);
/// The punch gesture: punches or butts the opponent ahead. Returns the blow, or none when the fighter
/// may not strike now.
std::optional<Blow> PunchOrHeadbutt(PlayerController_A& fighter);
/// The punch key: always a punch, at the opponent ahead if there is one.
std::optional<Blow> Punch(PlayerController_A& fighter);
/// The headbutt key: a headbutt once the head is ready.
bool Headbutt(PlayerController_A& fighter);
/// The kick gesture: at the standing opponent ahead within the fighter's kick range, or else at
/// `pointAhead`, which is moved to the fighter's kick point straight ahead. False when the fighter may
/// not kick now.
bool Kick(PlayerController_A& fighter, engine::Transform& pointAhead);

}  // namespace strikes
