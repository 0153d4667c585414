#include "game/match/AIController_Steering.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ai_steering {

using engine::Vector3;

float YawOf(Vector3 direction) { return std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg; }

Vector3 Heading(float yawDegrees) {
  float r = yawDegrees * engine::Mathf::Deg2Rad;
  return {std::sin(r), 0, std::cos(r)};
}

float Outside(const Outline& corners, Vector3 p) {
  size_t n = corners.size();
  if (n < 3) return std::numeric_limits<float>::infinity();
  // The outline's turn (either way round) makes each side's outward normal.
  float area = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vector3 &a = corners[i], &b = corners[(i + 1) % n];
    area += a.x * b.z - b.x * a.z;
  }
  float turn = area > 0 ? 1.0f : -1.0f;
  float outside = -std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < n; ++i) {
    const Vector3 &a = corners[i], &b = corners[(i + 1) % n];
    float dx = b.x - a.x, dz = b.z - a.z;
    float length = std::sqrt(dx * dx + dz * dz);
    if (length < 1e-6f) continue;
    // The side's outward normal is (dz, -dx) for an outline turning anticlockwise in (x, z).
    outside = std::max(outside, turn * ((p.x - a.x) * dz - (p.z - a.z) * dx) / length);
  }
  return outside;
}

namespace {

constexpr float kAlongSide = 1e-4f;

/// Whether walking from `from` to `at` comes within `margin` of a keep-out, nearer than it started.
bool NearsKeepOut(const KeepOuts& keepOuts, Vector3 from, Vector3 at, float margin) {
  for (const Outline& k : keepOuts) {
    float there = Outside(k, at);
    // Walking along a side keeps the same distance, rounding aside.
    if (there < margin && there < Outside(k, from) - kAlongSide) return true;
  }
  return false;
}

}  // namespace

float Room(const FloorAt& floor, Vector3 from, float yaw, const Settings& s, const KeepOuts& keepOuts) {
  // Ahead, to either side and half-way between: walking aslant towards a corner, the nearest edges lie
  // neither straight ahead nor square to the side.
  static constexpr float kLooks[] = {0.0f, 45.0f, -45.0f, 90.0f, -90.0f};
  Vector3 ahead = Heading(yaw);
  for (float walked = 0; walked < s.lookAhead; walked += s.sampleStep) {
    Vector3 at = from + ahead * walked;
    for (float look : kLooks)
      if (!floor(at + Heading(yaw + look) * s.edgeMargin)) return walked;
    if (walked > 0 && NearsKeepOut(keepOuts, from, at, s.hazardMargin)) return walked - s.sampleStep;
  }
  return s.lookAhead;
}

float SafeYaw(const FloorAt& floor, Vector3 from, float wanted, const Settings& s, const KeepOuts& keepOuts) {
  float bestYaw = wanted, bestRoom = Room(floor, from, wanted, s, keepOuts);
  if (bestRoom >= s.lookAhead) return wanted;
  int steps = static_cast<int>(180.0f / s.sweepStep);
  for (int k = 1; k <= steps; ++k) {
    for (float sign : {1.0f, -1.0f}) {
      float yaw = wanted + sign * s.sweepStep * static_cast<float>(k);
      float room = Room(floor, from, yaw, s, keepOuts);
      if (room >= s.lookAhead) return yaw;
      if (room > bestRoom) bestRoom = room, bestYaw = yaw;
    }
  }
  // Hemmed in between hazards (or a hazard and an edge) with no way clear of them all, the way the
  // caller wanted (its navigation path's, which keeps off the edges and the hazards' own floor) is
  // kept: any other would point the fighter's agent at floor the mesh leaves out, and the fighter
  // would stand turning towards a path that ends behind it, leaving the match without an end.
  if (!keepOuts.empty()) return wanted;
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
