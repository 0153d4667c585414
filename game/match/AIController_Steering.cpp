#include "game/match/AIController_Steering.hpp"

#include <cmath>

namespace ai_steering {

using engine::Vector3;

float YawOf(Vector3 direction) { return std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg; }

Vector3 Heading(float yawDegrees) {
  float r = yawDegrees * engine::Mathf::Deg2Rad;
  return {std::sin(r), 0, std::cos(r)};
}

float Room(const FloorAt& floor, Vector3 from, float yaw, const Settings& s) {
  // Ahead, to either side and half-way between: walking aslant towards a corner, the nearest edges lie
  // neither straight ahead nor square to the side.
  static constexpr float kLooks[] = {0.0f, 45.0f, -45.0f, 90.0f, -90.0f};
  Vector3 ahead = Heading(yaw);
  for (float walked = 0; walked < s.lookAhead; walked += s.sampleStep) {
    Vector3 at = from + ahead * walked;
    for (float look : kLooks)
      if (!floor(at + Heading(yaw + look) * s.edgeMargin)) return walked;
  }
  return s.lookAhead;
}

float SafeYaw(const FloorAt& floor, Vector3 from, float wanted, const Settings& s) {
  float bestYaw = wanted, bestRoom = Room(floor, from, wanted, s);
  if (bestRoom >= s.lookAhead) return wanted;
  int steps = static_cast<int>(180.0f / s.sweepStep);
  for (int k = 1; k <= steps; ++k) {
    for (float sign : {1.0f, -1.0f}) {
      float yaw = wanted + sign * s.sweepStep * static_cast<float>(k);
      float room = Room(floor, from, yaw, s);
      if (room >= s.lookAhead) return yaw;
      if (room > bestRoom) bestRoom = room, bestYaw = yaw;
    }
  }
  return bestYaw;
}

Vector3 NextCorner(const std::vector<Vector3>& path, Vector3 from, float reach, Vector3 fallback) {
  for (const Vector3& corner : path) {
    Vector3 flat = corner - from;
    flat.y = 0;
    if (flat.magnitude() > reach) return corner;
  }
  return fallback;
}

}  // namespace ai_steering
