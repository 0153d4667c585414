#include "game/strikes/kick_steering.hpp"

namespace kick_steering {

using engine::Vector3;

Vector3 Step(Vector3 kicker, Vector3 target, Vector3 velocity, float frameTime, bool opponent, float speedLimit,
             float arriveDistance) {
  Vector3 away = kicker - target;
  away.y = 0;
  if (away.magnitude() <= arriveDistance) return Vector3::zero();
  Vector3 towards = away.normalized() * -1.0f;
  if (Vector3::Dot(velocity, towards) >= speedLimit) return Vector3::zero();
  return towards * (frameTime * Pull(opponent));
}

}  // namespace kick_steering
