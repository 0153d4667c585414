/*
 * Computes one frame's ground velocity change: the gap between the wanted and the current
 * velocity, capped in size.
 */
#include "game/strikes/kick_steering.hpp"

#include <algorithm>

namespace kick_steering {

using engine::Vector3;

Vector3 Step(Vector3 kicker, Vector3 target, Vector3 velocity, float frameTime, bool opponent,
             const Approach& approach) {
  Vector3 towards = target - kicker;
  towards.y = 0;
  const float distance = towards.magnitude();
  Vector3 wanted = Vector3::zero();
  if (distance > approach.arriveDistance)
    wanted = towards / distance * std::min(approach.topSpeed, approach.approachRate * distance);
  Vector3 change = wanted - Vector3{velocity.x, 0, velocity.z};
  const float most = frameTime * Pull(opponent);
  const float size = change.magnitude();
  // At 0.02 s the player's cap is 150 × 0.02 = 3 m/s, so closing a steady gap of 8 takes three
  // frames.
  return size > most ? change / size * most : change;
}

}  // namespace kick_steering
