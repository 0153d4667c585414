#pragma once
// How a kick in the air is steered towards its target, one frame at a time.

#include "engine/core/math.hpp"

namespace kick_steering {

/// How hard the steering pulls a kicking fighter towards its target, per second of frame time.
inline constexpr float kPlayerPull = 150, kOpponentPull = 100;

/// The pull for the player's fighter or for an opponent.
inline float Pull(bool opponent) { return opponent ? kOpponentPull : kPlayerPull; }

/// How the kicker closes in: along the ground towards the target at approachRate × the distance left
/// (per second), never faster than topSpeed (m/s), and to a stop within arriveDistance (m).
struct Approach {
  float topSpeed = 8.0f;
  float approachRate = 4.0f;
  float arriveDistance = 0.8f;
};

/// The velocity change one frame of steering gives the kicker's own body: towards the ground velocity
/// of the approach, at most frame time × the pull. A pull that never let up would drive the kicker on,
/// past its target and faster and faster, for as long as the kick lasts; this one brakes as it arrives.
engine::Vector3 Step(engine::Vector3 kicker, engine::Vector3 target, engine::Vector3 velocity, float frameTime,
                     bool opponent, const Approach& approach);

}  // namespace kick_steering
