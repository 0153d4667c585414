/*
 * Implements interpolation, angle, vector, quaternion and colour arithmetic as functions without
 * shared state. Angles are taken and returned in degrees and converted to radians around the
 * trigonometry. Degenerate input such as a zero axis generally yields a fixed fallback like
 * identity or a zero vector instead of a division by zero. The rotation functions build on one
 * another: LookRotation makes three axes for FromBasis, and RotateTowards measures with Angle and
 * then steps with Slerp, which hands close rotations to Lerp.
 */
#include "engine/core/math.hpp"

#include <cstdio>

namespace engine {

namespace Mathf {
// Returns the target itself once it is within reach, so it cannot overshoot: from 2 towards 10 by
// 3 gives 5, from 9 gives 10.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
float Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // Rounding down, not towards zero, keeps negative input in range: -30 with length 360 gives -30
  // + 360 = 330. The clamp catches rounding error at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float PingPong(float t, float length) {
  // One period is there and back, twice the length: for length 3, t = 4 gives 3 - |4 - 3| = 2.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// The shorter signed turn, above -180 and up to 180: 350 to 10 gives 20, 10 to 350 gives -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // The goal is taken relative to current, so the result may leave 0..360: from 350 towards 20 by
  // 15 gives 365.
  return MoveTowards(current, current + delta, maxDelta);
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The curve 3t² - 2t³ is flat at both ends, so motion eases in and out: 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
}  // namespace Mathf

Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : Vector2{};
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

// Vectors too short to have a reliable direction become zero, which AngleAxis and LookRotation
// test for.
Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : Vector3{};
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  // The zero test matters for a negative maxDelta, where the first condition fails and the
  // division below would be by zero.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}
Vector3 Vector3::Project(Vector3 v, Vector3 n) {
  float sq = Dot(n, n);
  if (sq < Mathf::Epsilon) return {};
  // Dividing by the squared length means n need not be a unit vector: (3, 4, 0) on (0, 2, 0) gives
  // 8 / 4 = 2 times n, or (0, 4, 0).
  return n * (Dot(v, n) / sq);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) { return v - Project(v, n); }
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sq = v.sqrMagnitude();
  if (sq > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}
float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, for which acos returns NaN.
  float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * Mathf::Rad2Deg;
}
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float a = Angle(from, to);
  return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}

// The product applied to a vector rotates by b first, then by this one; swapping the operands
// changes the result.
Quaternion Quaternion::operator*(const Quaternion& b) const {
  const Quaternion& a = *this;
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Holds for unit quaternions only; nothing is normalised here.
Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q×v) + 2q×(q×v), with q the vector part.
  Vector3 q{x, y, z};
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < Mathf::Epsilon) return identity();
  return {x / n, y / n, z / n, w / n};
}

// Dividing by the squared length makes this a true inverse for quaternions of other than unit
// length too.
Quaternion Quaternion::inverse() const {
  float n = x * x + y * y + z * z + w * w;
  if (n < Mathf::Epsilon) return identity();
  return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  // A quaternion stores half the angle: 90 degrees about up gives about 0.707 in both y and w.
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
  // eulerAngles takes the angles apart in this same order, so the two must change together.
  return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

namespace {
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

// Expects perpendicular unit axes. Each branch solves first for a component that is large enough
// to divide by, s being four times that component. A half turn about up has trace -1 and m11 = 1,
// so s = 4 and the result is (0, 1, 0, 0).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 fwd) {
  // Columns of the rotation matrix are the rotated axes.
  float m00 = right.x, m01 = up.x, m02 = fwd.x;
  float m10 = right.y, m11 = up.y, m12 = fwd.y;
  float m20 = right.z, m21 = up.z, m22 = fwd.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = normalized();
  // These are rotation matrix entries, row then column. With the order used by Euler, r12 is minus
  // the sine of the pitch.
  float r12 = 2.0f * (q.y * q.z - q.w * q.x);
  float r02 = 2.0f * (q.x * q.z + q.w * q.y);
  float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  float r10 = 2.0f * (q.x * q.y + q.w * q.z);
  float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  float r20 = 2.0f * (q.x * q.z - q.w * q.y);
  float ex, ey, ez;
  // Near 90 degrees of pitch the arguments of both atan2 calls shrink towards zero, and yaw and
  // roll would be mostly rounding noise.
  if (std::fabs(r12) < 0.9999f) {
    ex = std::asin(-r12);
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // Looking straight up or down: yaw and roll share one axis, so put it all in yaw.
    ex = r12 < 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
    ey = std::atan2(-r20, r00);
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-10f) {
    // Forward parallel to up: any right-hand axis perpendicular to forward will do.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
    r = Vector3::Cross(f, r);
  }
  r = r.normalized();
  // The caller's up need not be perpendicular to forward, so the real up axis is rebuilt from the
  // other two.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite directions have no cross product to turn about, so any perpendicular axis serves; up
  // replaces right when a lies along right.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Cross product and 1 + cosine are in the proportion of a half-angle quaternion, so normalising
  // finishes the job: right to up gives (0, 0, 1, 1), a turn of 90 degrees.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b0, float t) {
  t = Mathf::Clamp01(t);
  // A quaternion and its negative are the same rotation; flipping b makes the blend take the
  // shorter way.
  Quaternion b = Dot(a, b0) < 0.0f ? Quaternion{-b0.x, -b0.y, -b0.z, -b0.w} : b0;
  Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  return r.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a0, const Quaternion& b0, float t) {
  t = Mathf::Clamp01(t);
  Quaternion a = a0.normalized(), b = b0.normalized();
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations the sine below approaches zero, while a straight blend is
  // practically the same.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(Dot(a.normalized(), b.normalized()));
  // Gaps under about 0.16 degrees count as zero, which makes RotateTowards land exactly on its
  // target.
  if (d > 0.999999f) return 0.0f;
  return 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // Turns the step into a fraction: 30 degrees of a 90 degree gap gives t = 1/3, and the cap
  // prevents overshoot.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = normalized();
  // Choosing the sign with w at or above zero keeps the reported angle within 0..180.
  if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
  degrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  // With almost no rotation the axis is undefined, so right is reported instead of dividing by
  // nearly zero.
  axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Alpha stays 1 when only six digits are given: "#FF8000" gives 1, 128 / 255, 0 and 1.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    int hi = hex(text[2 * i]), lo = hex(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
  // Clamping keeps each channel to two digits, so '#', eight digits and the terminator exactly
  // fill the 10 bytes. A value of 0.5 rounds from 127.5 to 128, written as 80.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

}  // namespace engine
