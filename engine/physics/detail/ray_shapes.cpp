/*
 * Solves where a segment first enters a sphere, box or capsule. RayHitsShape moves the segment
 * into the shape's own frame and picks the solver by shape type. The direction is left
 * unnormalised, so the solved t is already the fraction along the segment, and a rigid pose does
 * not change it. Each solver first rejects a start inside or on the surface.
 */
#include "engine/physics/detail/ray_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {

namespace {

/// First entry of o + t·d (t in [0, 1]) into the ball of radius r about c, for an o outside it.
bool EnterBall(const btVector3& o, const btVector3& d, const btVector3& c, float r, float& t) {
  btVector3 m = o - c;
  // These are the terms of a·t² + 2b·t + k = 0, whose smaller root is the entry. From (-3, 0, 0)
  // along (4, 0, 0) into a unit ball at the origin, a is 16, b -12 and k 8, so t is (12 - 4) / 16
  // = 0.5.
  float a = d.length2(), b = m.dot(d), k = m.length2() - r * r;
  if (a <= SIMD_EPSILON || b > 0) return false;  // standing still, or moving away
  float disc = b * b - a * k;
  if (disc < 0) return false;
  t = (-b - std::sqrt(disc)) / a;
  return t >= 0 && t <= 1;
}

bool HitSphere(const btSphereShape& s, const btVector3& o, const btVector3& d, float& t, btVector3& n) {
  float r = s.getRadius();
  if (o.length2() <= r * r) return false;
  if (!EnterBall(o, d, btVector3(0, 0, 0), r, t)) return false;
  n = (o + d * t) / r;
  return true;
}

bool HitBox(const btBoxShape& box, const btVector3& o, const btVector3& d, float& t, btVector3& n) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  if (std::fabs(o.x()) <= half.x() && std::fabs(o.y()) <= half.y() && std::fabs(o.z()) <= half.z()) return false;
  float enter = -SIMD_INFINITY, leave = SIMD_INFINITY;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the segment misses if it runs outside them, else they set no
    // bound, and dividing by d[i] is avoided.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The pair of faces entered last decides both the entry point and the normal.
    if (t1 > enter) {
      enter = t1;
      axis = i;
    }
    leave = std::min(leave, t2);
  }
  // The start is outside, so a segment that meets the box enters it at a fraction of at least 0.
  if (axis < 0 || enter > leave || enter < 0 || enter > 1) return false;
  t = enter;
  n.setZero();
  n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  return true;
}

bool HitCapsule(const btCapsuleShape& cap, const btVector3& o, const btVector3& d, float& t, btVector3& n) {
  const int up = cap.getUpAxis();
  const float r = cap.getRadius(), h = cap.getHalfHeight();
  btVector3 axis(0, 0, 0);
  axis[up] = 1;
  // Outside means farther than the radius from the core segment.
  btVector3 nearest = axis * btClamped(o[up], -h, h);
  if ((o - nearest).length2() <= r * r) return false;

  bool found = false;
  // Beyond any valid fraction, so the first hit found replaces it.
  float best = 2;
  // The side of the cylinder, between the two cap centres.
  btVector3 os = o - axis * o[up], ds = d - axis * d[up];
  float a = ds.length2(), b = os.dot(ds), k = os.length2() - r * r;
  // A segment parallel to the axis, or not nearing it, can only enter through a cap.
  if (a > SIMD_EPSILON && b < 0) {
    float disc = b * b - a * k;
    if (disc >= 0) {
      float ts = (-b - std::sqrt(disc)) / a;
      float along = o[up] + d[up] * ts;
      if (ts >= 0 && ts <= 1 && along >= -h && along <= h) {
        best = ts;
        n = (os + ds * ts) / r;
        found = true;
      }
    }
  }
  // Whole balls are tested, though half of each lies within the cylinder; the start is outside all
  // the parts, so the smallest fraction is still the true entry.
  for (float end : {-h, h}) {
    float tc;
    btVector3 centre = axis * end;
    if (EnterBall(o, d, centre, r, tc) && tc < best) {
      best = tc;
      n = (o + d * tc - centre) / r;
      found = true;
    }
  }
  if (found) t = best;
  return found;
}

}  // namespace

bool RayAnswersShape(const btCollisionShape& shape) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
    case BOX_SHAPE_PROXYTYPE:
    case CAPSULE_SHAPE_PROXYTYPE:
      return true;
    default:
      return false;
  }
}

bool RayHitsShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                  RayShapeHit& hit) {
  const btVector3 o = pose.invXform(from);
  const btVector3 d = pose.invXform(to) - o;
  float t = 0;
  btVector3 n;
  bool found = false;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      found = HitSphere(static_cast<const btSphereShape&>(shape), o, d, t, n);
      break;
    case BOX_SHAPE_PROXYTYPE:
      found = HitBox(static_cast<const btBoxShape&>(shape), o, d, t, n);
      break;
    case CAPSULE_SHAPE_PROXYTYPE:
      found = HitCapsule(static_cast<const btCapsuleShape&>(shape), o, d, t, n);
      break;
    default:
      break;
  }
  // On a miss, hit is left untouched.
  if (!found) return false;
  hit.fraction = t;
  hit.normal = (pose.getBasis() * n).normalized();
  return true;
}

}  // namespace engine::detail
