#pragma once
// How a kick in the air is steered towards its target, one frame at a time.

#include "engine/core/math.hpp"

namespace kick_steering {

/// How hard the steering pulls a kicking fighter towards its target, per second of frame time.
inline constexpr float kPlayerPull = 150, kOpponentPull = 100;

/// The pull for the player's fighter or for an opponent.
inline float Pull(bool opponent) { return opponent ? kOpponentPull : kPlayerPull; }

/// The velocity change one frame of steering gives the kicker's own body: along the ground towards the
/// target, frame time × the pull. None once the kicker is within `arriveDistance` of the target, or
/// already moves towards it at `speedLimit` or faster: the pull never lets up by itself, and would
/// otherwise drive the kicker, and a target it met, on faster and faster for as long as the kick lasts.
engine::Vector3 Step(engine::Vector3 kicker, engine::Vector3 target, engine::Vector3 velocity, float frameTime,
                     bool opponent, float speedLimit, float arriveDistance);

}  // namespace kick_steering
