// The overlap test behind trigger pairs: the reach of 1 cm past the surfaces, for each kind of shape
// pair it answers itself, rotated poses included, and overlaps of any depth.

#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <memory>
#include <ostream>
#include <random>

#include "engine/physics/detail/convex_touch.hpp"
#include "engine/physics/detail/trigger_overlap.hpp"

namespace engine::detail {
namespace {

enum class Shape { Sphere, Box, CapsuleY, CapsuleX };

std::unique_ptr<btConvexShape> Make(Shape s) {
  switch (s) {
    case Shape::Sphere: return std::make_unique<btSphereShape>(0.25f);
    case Shape::Box: return std::make_unique<btBoxShape>(btVector3(1, 0.5f, 1));
    case Shape::CapsuleY: return std::make_unique<btCapsuleShape>(0.2f, 0.6f);   // 1 m tall
    case Shape::CapsuleX: return std::make_unique<btCapsuleShapeX>(0.2f, 0.6f);  // 1 m long
  }
  return nullptr;
}

/// Half the size of the shape along world Y when it is turned by `roll` degrees about Z.
float HalfHeight(Shape s, float roll) {
  switch (s) {
    case Shape::Sphere: return 0.25f;
    case Shape::Box: return roll == 0 ? 0.5f : 1.0f;  // only quarter turns for the box
    case Shape::CapsuleY: return roll == 0 ? 0.5f : 0.2f;
    case Shape::CapsuleX: return roll == 0 ? 0.2f : 0.5f;
  }
  return 0;
}

struct Case {
  Shape upper, lower;
  float roll;  // of the upper shape, degrees about Z
  float gap;   // between the surfaces along Y; negative overlaps
  bool touching;
};

void PrintTo(const Case& c, std::ostream* os) {
  const char* names[] = {"sphere", "box", "capsuleY", "capsuleX"};
  *os << names[static_cast<int>(c.upper)] << " turned " << c.roll << " over " << names[static_cast<int>(c.lower)]
      << " at gap " << c.gap;
}

class TriggerOverlapTouch : public ::testing::TestWithParam<Case> {};

TEST_P(TriggerOverlapTouch, TouchesWithinOneCentimetre) {
  const Case c = GetParam();
  auto upper = Make(c.upper);
  auto lower = Make(c.lower);
  btTransform below(btQuaternion::getIdentity(), btVector3(0.3f, 0, -0.2f));
  float y = HalfHeight(c.lower, 0) + HalfHeight(c.upper, c.roll) + c.gap;
  btTransform above(btQuaternion(btVector3(0, 0, 1), c.roll * SIMD_RADS_PER_DEG), btVector3(0.3f, y, -0.2f));
  EXPECT_EQ(ConvexShapesTouch(*upper, above, *lower, below, kContactOffset), c.touching);
  EXPECT_EQ(ConvexShapesTouch(*lower, below, *upper, above, kContactOffset), c.touching) << "the order of the pair must not matter";
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerOverlapTouch,
    ::testing::Values(Case{Shape::Sphere, Shape::Sphere, 0, 0.008f, true},
                      Case{Shape::Sphere, Shape::Sphere, 0, 0.015f, false},
                      Case{Shape::Sphere, Shape::Sphere, 0, -0.4f, true},
                      Case{Shape::Sphere, Shape::Box, 0, 0.008f, true},
                      Case{Shape::Sphere, Shape::Box, 0, 0.015f, false},
                      Case{Shape::Sphere, Shape::Box, 0, -0.6f, true},  // centre inside the box
                      Case{Shape::CapsuleY, Shape::Box, 0, 0.008f, true},
                      Case{Shape::CapsuleY, Shape::Box, 0, 0.015f, false},
                      Case{Shape::CapsuleY, Shape::Box, 90, 0.008f, true},
                      Case{Shape::CapsuleY, Shape::Box, 90, 0.015f, false},
                      Case{Shape::CapsuleY, Shape::Box, 0, -0.9f, true},  // its core deep in the box
                      Case{Shape::CapsuleX, Shape::Sphere, 0, 0.008f, true},
                      Case{Shape::CapsuleX, Shape::Sphere, 0, 0.015f, false},
                      Case{Shape::CapsuleX, Shape::CapsuleY, 90, 0.008f, true},
                      Case{Shape::CapsuleX, Shape::CapsuleY, 90, 0.015f, false},
                      Case{Shape::CapsuleX, Shape::CapsuleY, 90, -0.3f, true},
                      // Side by side: parallel cores.
                      Case{Shape::CapsuleX, Shape::CapsuleX, 0, 0.008f, true},
                      Case{Shape::CapsuleX, Shape::CapsuleX, 0, 0.015f, false},
                      Case{Shape::CapsuleY, Shape::Sphere, 90, 0.008f, true},
                      Case{Shape::CapsuleY, Shape::Sphere, 90, 0.015f, false}));

/// The distance search every other convex pair is answered by.
bool BySearch(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  btGjkEpaSolver2::sResults r;
  btVector3 guess = ta.getOrigin() - tb.getOrigin();
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r))
    return r.distance - a.getMargin() - b.getMargin() <= kContactOffset;
  return true;  // the cores overlap
}

// Capsules and boxes are mostly told apart or together without the search; wherever that happens the
// answer must be the search's. Capsules of limb sizes all around a turned box, many crossing it.
TEST(TriggerOverlapCapsuleBox, AgreesWithTheDistanceSearchAllAround) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1, 1), size(0.05f, 0.5f);
  btBoxShape box(btVector3(0.6f, 0.3f, 0.4f));
  btTransform boxPose(btQuaternion(btVector3(1, 2, 3).normalized(), 0.7f), btVector3(1, 0.5f, -2));
  int touching = 0;
  for (int i = 0; i < 4000; ++i) {
    btCapsuleShape capsule(size(rng), 2 * size(rng));
    btVector3 axis(unit(rng), unit(rng), unit(rng));
    if (axis.fuzzyZero()) continue;
    btTransform pose(btQuaternion(axis.normalized(), 3 * unit(rng)),
                     boxPose.getOrigin() + btVector3(unit(rng), unit(rng), unit(rng)) * 1.6f);
    bool expected = BySearch(capsule, pose, box, boxPose);
    touching += expected;
    ASSERT_EQ(ConvexShapesTouch(capsule, pose, box, boxPose, kContactOffset), expected) << "pose " << i;
    ASSERT_EQ(ConvexShapesTouch(box, boxPose, capsule, pose, kContactOffset), expected) << "pose " << i;
  }
  EXPECT_GT(touching, 400);
  EXPECT_LT(touching, 3600);
}

}  // namespace
}  // namespace engine::detail
