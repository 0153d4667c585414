#include "game/match/Kamera_A_framing.hpp"

#include <cmath>
#include <iterator>

namespace camera_framing {

using engine::Vector3;

namespace {

float TanHalf(const View& view) { return std::tan(view.fieldOfView * 0.5f * engine::Mathf::Deg2Rad); }

/// The direction, in the camera's own axes, of the ray through screen position (x, height).
Vector3 RayInCamera(const View& view, float x, float height) {
  float tanV = TanHalf(view);
  return Vector3(x * tanV * view.aspect, (2.0f * height - 1.0f) * tanV, 1.0f).normalized();
}

bool Fits(const View& view, Vector3 from, const std::vector<Vector3>& framed, const ChaseSettings& s) {
  for (Vector3 p : framed)
    for (Vector3 q : {p, p + Vector3::up() * s.bodyHeight}) {
      ScreenPoint sp = Project(view, from, q);
      if (!sp.inFront || std::fabs(sp.x) > s.sideLimit || sp.height < s.lowest || sp.height > s.highest) return false;
    }
  return true;
}

}  // namespace

ScreenPoint Project(const View& view, Vector3 from, Vector3 point) {
  Vector3 c = view.rotation.inverse() * (point - from);
  if (c.z <= 0.01f) return {};
  float tanV = TanHalf(view);
  return {c.x / (c.z * tanV * view.aspect), (c.y / (c.z * tanV) + 1.0f) * 0.5f, true};
}

Vector3 PlaceFor(const View& view, Vector3 point, float x, float height, float distance) {
  return point - view.rotation * RayInCamera(view, x, height) * distance;
}

Vector3 ChasePosition(const View& view, Vector3 player, const std::vector<Vector3>& framed, const ChaseSettings& s) {
  constexpr int kDistanceSteps = 10;
  constexpr float kSideways[] = {0.0f, -0.15f, 0.15f, -0.3f, 0.3f};
  for (size_t kept = framed.size(); kept > 0; --kept) {
    const std::vector<Vector3> first(framed.begin(), framed.begin() + static_cast<long>(kept));
    for (int i = 0; i <= kDistanceSteps; ++i) {
      float distance = s.nearDistance + (s.farDistance - s.nearDistance) * static_cast<float>(i) / kDistanceSteps;
      for (int k = -1; k < static_cast<int>(std::size(kSideways)); ++k) {
        // Where the player is asked to stand across first, then the usual places.
        float x = k < 0 ? s.playerAcross : kSideways[k];
        if (k >= 0 && x == s.playerAcross) continue;
        Vector3 from = PlaceFor(view, player, x, s.playerHeight, distance);
        if (Fits(view, from, first, s)) return from;
      }
    }
  }
  return PlaceFor(view, player, s.playerAcross, s.playerHeight, s.nearDistance);
}

Vector3 WinPosition(const View& view, Vector3 feet, float height, float bottom, float top) {
  // The camera lies on the ray back from the feet through the bottom line and on the ray back from the
  // head through the top line; both lie in the camera's vertical plane through the winner.
  Vector3 low = RayInCamera(view, 0.0f, bottom), high = RayInCamera(view, 0.0f, top);
  Vector3 gap = view.rotation.inverse() * (Vector3::up() * -height);  // feet minus head, in camera axes
  float det = high.y * low.z - low.y * high.z;
  if (std::fabs(det) < 1e-6f) return feet - view.rotation * low * 10.0f;
  float alongLow = (high.y * gap.z - gap.y * high.z) / det;
  return feet - view.rotation * low * alongLow;
}

}  // namespace camera_framing
