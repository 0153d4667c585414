// The closed-form ray tests: rays through the middle hit where the shape's distance field first
// reaches zero, with its gradient as the normal; rays passing clear of the shape miss; a ray that
// starts inside hits nothing. Bullet's own ray test (whose hits are a centimetre or so off on round
// shapes) must agree on which rays hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <random>

#include "engine/physics/detail/ray_shapes.hpp"

namespace engine::detail {
namespace {

/// Signed distance of a point (in the shape's frame) from the shape's surface.
float Distance(const btCollisionShape& shape, const btVector3& p) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return p.length() - static_cast<const btSphereShape&>(shape).getRadius();
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 q = p.absolute() - static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      btVector3 outside(std::max(q.x(), 0.0f), std::max(q.y(), 0.0f), std::max(q.z(), 0.0f));
      return outside.length() + std::min(std::max({q.x(), q.y(), q.z()}), 0.0f);
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      btVector3 core(0, 0, 0);
      core[cap.getUpAxis()] = btClamped(p[cap.getUpAxis()], -cap.getHalfHeight(), cap.getHalfHeight());
      return (p - core).length() - cap.getRadius();
    }
    default:
      return 0;
  }
}

/// The first zero of the distance field along the segment, by marching and bisection.
float ReferenceFraction(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                        const btVector3& to) {
  auto at = [&](float t) { return Distance(shape, pose.invXform(from.lerp(to, t))); };
  float hi = 0;
  for (float t = 0; t <= 1; t += 1e-3f)
    if (at(t) <= 0) {
      hi = t;
      break;
    }
  float lo = hi - 1e-3f;
  for (int i = 0; i < 40; ++i) (at(0.5f * (lo + hi)) > 0 ? lo : hi) = 0.5f * (lo + hi);
  return hi;
}

/// Whether n is an outward normal of the surface at the world point p: just outside along a true
/// normal (edges and corners included), the distance field grows along n.
bool IsNormalAt(const btCollisionShape& shape, const btTransform& pose, const btVector3& p, const btVector3& n) {
  btVector3 q = pose.invXform(p + n * 2e-3f), g;
  const float e = 1e-4f;
  for (int k = 0; k < 3; ++k) {
    btVector3 step(0, 0, 0);
    step[k] = e;
    g[k] = Distance(shape, q + step) - Distance(shape, q - step);
  }
  return (pose.getBasis() * g).normalized().dot(n) > 0.999f;
}

struct Case {
  const char* name;
  std::unique_ptr<btCollisionShape> (*make)();
  float innerRadius;  // a ball about the centre that lies inside the shape
  float outerRadius;  // a ball about the centre that holds the whole shape
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

/// Bullet's answer: the closest hit of the segment on one object.
bool BulletRay(btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
               RayShapeHit& hit) {
  btCollisionObject object;
  object.setCollisionShape(&shape);
  object.setWorldTransform(pose);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), &object, &shape, pose, cb);
  if (!cb.hasHit()) return false;
  hit.fraction = cb.m_closestHitFraction;
  hit.normal = cb.m_hitNormalWorld.normalized();
  return true;
}

btVector3 RandomDirection(std::mt19937& rng) {
  std::normal_distribution<float> n;
  btVector3 v;
  do v.setValue(n(rng), n(rng), n(rng));
  while (v.length2() < 1e-4f);
  return v.normalized();
}

class RayShapes : public ::testing::TestWithParam<Case> {};

TEST_P(RayShapes, AgreeWithBulletOnHitsMissesAndStartsInside) {
  const Case& c = GetParam();
  auto shape = c.make();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0, 1);
  for (int i = 0; i < 300; ++i) {
    btTransform pose(btQuaternion(RandomDirection(rng), unit(rng) * 6.0f), btVector3(1, -2, 0.5f) * unit(rng));
    btVector3 from = pose.getOrigin() + RandomDirection(rng) * (c.outerRadius + 1 + 4 * unit(rng));

    // Through a point well inside: both hit, at the same place, facing the same way.
    btVector3 aim = pose.getOrigin() + RandomDirection(rng) * (c.innerRadius * 0.8f * unit(rng));
    btVector3 to = from + (aim - from) * 2;
    RayShapeHit ours{}, theirs{};
    ASSERT_TRUE(RayHitsShape(*shape, pose, from, to, ours)) << "ray " << i;
    ASSERT_TRUE(BulletRay(*shape, pose, from, to, theirs)) << "ray " << i;
    float length = (to - from).length();
    EXPECT_NEAR(ours.fraction * length, ReferenceFraction(*shape, pose, from, to) * length, 1e-3f) << "ray " << i;
    EXPECT_TRUE(IsNormalAt(*shape, pose, from.lerp(to, ours.fraction), ours.normal)) << "ray " << i;
    EXPECT_LT(ours.normal.dot(to - from), 0) << "the normal faces the ray, ray " << i;

    // Stopping short of the shape, or passing it at a distance: both miss.
    btVector3 shortEnd = from + (aim - from).normalized() * 0.5f;
    EXPECT_FALSE(RayHitsShape(*shape, pose, from, shortEnd, ours)) << "ray " << i;
    btVector3 toCentre = pose.getOrigin() - from;
    btVector3 aside = RandomDirection(rng).cross(toCentre).normalized() * (c.outerRadius + 0.05f);
    btVector3 besideFrom = from + aside, past = besideFrom + toCentre * 2;
    EXPECT_FALSE(RayHitsShape(*shape, pose, besideFrom, past, ours)) << "ray " << i;
    EXPECT_FALSE(BulletRay(*shape, pose, besideFrom, past, theirs)) << "ray " << i;

    // From inside outwards: neither sees the shape.
    btVector3 inside = pose.getOrigin() + RandomDirection(rng) * (c.innerRadius * 0.9f * unit(rng));
    btVector3 out = inside + RandomDirection(rng) * (2 * c.outerRadius + 1);
    EXPECT_FALSE(RayHitsShape(*shape, pose, inside, out, ours)) << "ray " << i;
    EXPECT_FALSE(BulletRay(*shape, pose, inside, out, theirs)) << "ray " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RayShapes,
    ::testing::Values(
        Case{"sphere", [] { return std::unique_ptr<btCollisionShape>(new btSphereShape(0.4f)); }, 0.4f, 0.4f},
        Case{"box", [] { return std::unique_ptr<btCollisionShape>(new btBoxShape(btVector3(1, 0.2f, 0.5f))); },
             0.2f, 1.15f},
        Case{"capsule Y", [] { return std::unique_ptr<btCollisionShape>(new btCapsuleShape(0.25f, 0.8f)); }, 0.25f,
             0.65f},
        Case{"capsule X", [] { return std::unique_ptr<btCollisionShape>(new btCapsuleShapeX(0.1f, 1.0f)); }, 0.1f,
             0.6f},
        Case{"capsule Z", [] { return std::unique_ptr<btCollisionShape>(new btCapsuleShapeZ(0.3f, 0.2f)); }, 0.3f,
             0.4f}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(RayShapes, OnlyPrimitivesAreAnswered) {
  btSphereShape sphere(1);
  btConvexHullShape hull;
  btCompoundShape compound;
  EXPECT_TRUE(RayAnswersShape(sphere));
  EXPECT_FALSE(RayAnswersShape(hull));
  EXPECT_FALSE(RayAnswersShape(compound)) << "the parts of a compound are asked one by one";
}

}  // namespace
}  // namespace engine::detail
