#include "engine/physics/detail/convex_touch.hpp"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine::detail {

namespace {

/// The point of a box's core (the box without its margin) nearest p, both in the box's frame.
btVector3 OnBoxCore(const btBoxShape& box, const btVector3& p) {
  const btVector3& half = box.getHalfExtentsWithoutMargin();
  return btVector3(btClamped(p.x(), -half.x(), half.x()), btClamped(p.y(), -half.y(), half.y()),
                   btClamped(p.z(), -half.z(), half.z()));
}

bool SphereTouchesBox(const btSphereShape& sphere, const btTransform& ts, const btBoxShape& box, const btTransform& tb,
                      float gap) {
  // Bullet's own sphere-box contact: the box's core rounded by its margin.
  btVector3 p = tb.invXform(ts.getOrigin());
  float reach = sphere.getRadius() + box.getMargin() + gap;
  return (p - OnBoxCore(box, p)).length2() <= reach * reach;
}

/// The core segment of a capsule at a pose: its two end centres.
void CapsuleCore(const btCapsuleShape& c, const btTransform& t, btVector3& p, btVector3& q) {
  btVector3 half = t.getBasis().getColumn(c.getUpAxis()) * c.getHalfHeight();
  p = t.getOrigin() - half;
  q = t.getOrigin() + half;
}

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& q, const btVector3& x) {
  btVector3 d = q - p;
  float l2 = d.length2();
  if (l2 < 1e-12f) return p;
  return p + d * btClamped((x - p).dot(d) / l2, 0.0f, 1.0f);
}

/// Squared distance between the segments p1-q1 and p2-q2.
float SegmentsDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  float s = 0, t = 0;
  if (a < 1e-12f && e < 1e-12f) return r.length2();
  if (a < 1e-12f) {
    t = btClamped(f / e, 0.0f, 1.0f);
  } else {
    const float c = d1.dot(r);
    if (e < 1e-12f) {
      s = btClamped(-c / a, 0.0f, 1.0f);
    } else {
      const float b = d1.dot(d2), denom = a * e - b * b;
      // Parallel segments: any s will do as a start; the clamps below find the nearest pair.
      s = denom > 1e-12f ? btClamped((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = btClamped(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

bool SphereTouchesCapsule(const btSphereShape& sphere, const btTransform& ts, const btCapsuleShape& capsule,
                          const btTransform& tc, float gap) {
  btVector3 p, q;
  CapsuleCore(capsule, tc, p, q);
  float reach = sphere.getRadius() + capsule.getRadius() + gap;
  return (ClosestOnSegment(p, q, ts.getOrigin()) - ts.getOrigin()).length2() <= reach * reach;
}

bool CapsulesTouch(const btCapsuleShape& a, const btTransform& ta, const btCapsuleShape& b, const btTransform& tb,
                   float gap) {
  btVector3 pa, qa, pb, qb;
  CapsuleCore(a, ta, pa, qa);
  CapsuleCore(b, tb, pb, qb);
  float reach = a.getRadius() + b.getRadius() + gap;
  return SegmentsDistance2(pa, qa, pb, qb) <= reach * reach;
}

/// A capsule and a box far enough apart or deep enough together are told at once; near the boundary
/// the distance search decides, as it always has, so the answers stay what that search would give.
enum class Verdict { kApart, kTouching, kClose };

Verdict CapsuleAndBox(const btCapsuleShape& capsule, const btTransform& tc, const btBoxShape& box, const btTransform& tb,
                      float gap) {
  constexpr float kBand = 0.01f;  // far above the distance search's error, far below any shape here
  const btVector3& half = box.getHalfExtentsWithoutMargin();
  const float reach = capsule.getRadius() + box.getMargin() + gap;
  btVector3 p, q;
  CapsuleCore(capsule, tc, p, q);
  p = tb.invXform(p);
  q = tb.invXform(q);
  for (int i = 0; i < 3; ++i) {
    float outside = half[i] + reach + kBand;
    if (btMin(p[i], q[i]) > outside || btMax(p[i], q[i]) < -outside) return Verdict::kApart;
  }
  if (reach <= kBand) return Verdict::kClose;
  const float inside2 = (reach - kBand) * (reach - kBand);
  auto near = [&](const btVector3& x) { return (x - OnBoxCore(box, x)).length2() <= inside2; };
  if (near(p) || near(q) || near(ClosestOnSegment(p, q, btVector3(0, 0, 0)))) return Verdict::kTouching;
  return Verdict::kClose;
}

}  // namespace

bool ConvexShapesTouch(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
                       float gap) {
  const int ka = a.getShapeType(), kb = b.getShapeType();
  if (ka == SPHERE_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE) {
    float reach = static_cast<const btSphereShape&>(a).getRadius() + static_cast<const btSphereShape&>(b).getRadius() + gap;
    return (ta.getOrigin() - tb.getOrigin()).length2() <= reach * reach;
  }
  if (ka == SPHERE_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
    return SphereTouchesBox(static_cast<const btSphereShape&>(a), ta, static_cast<const btBoxShape&>(b), tb, gap);
  if (ka == BOX_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE)
    return SphereTouchesBox(static_cast<const btSphereShape&>(b), tb, static_cast<const btBoxShape&>(a), ta, gap);
  if (ka == SPHERE_SHAPE_PROXYTYPE && kb == CAPSULE_SHAPE_PROXYTYPE)
    return SphereTouchesCapsule(static_cast<const btSphereShape&>(a), ta, static_cast<const btCapsuleShape&>(b), tb,
                                gap);
  if (ka == CAPSULE_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE)
    return SphereTouchesCapsule(static_cast<const btSphereShape&>(b), tb, static_cast<const btCapsuleShape&>(a), ta,
                                gap);
  if (ka == CAPSULE_SHAPE_PROXYTYPE && kb == CAPSULE_SHAPE_PROXYTYPE)
    return CapsulesTouch(static_cast<const btCapsuleShape&>(a), ta, static_cast<const btCapsuleShape&>(b), tb, gap);
  if ((ka == CAPSULE_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE) ||
      (ka == BOX_SHAPE_PROXYTYPE && kb == CAPSULE_SHAPE_PROXYTYPE)) {
    const bool capsuleFirst = ka == CAPSULE_SHAPE_PROXYTYPE;
    Verdict v = CapsuleAndBox(static_cast<const btCapsuleShape&>(capsuleFirst ? a : b), capsuleFirst ? ta : tb,
                              static_cast<const btBoxShape&>(capsuleFirst ? b : a), capsuleFirst ? tb : ta, gap);
    if (v != Verdict::kClose) return v == Verdict::kTouching;
  }
  // The distance of the cores minus both margins is the distance Bullet's contacts measure; cores that
  // overlap end the search at once, which is the deep case the contacts are slow at.
  btVector3 guess = ta.getOrigin() - tb.getOrigin();
  if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
  btGjkEpaSolver2::sResults r;
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r)) return r.distance - a.getMargin() - b.getMargin() <= gap;
  if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  return btGjkEpaSolver2::Penetration(&a, ta, &b, tb, guess, r);
}

}  // namespace engine::detail
