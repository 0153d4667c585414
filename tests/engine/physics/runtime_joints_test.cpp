// Joints made and removed while the game runs, spring and fixed joints, and the debug lines.

#include "physics_fixture.hpp"

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, JointAddedAtRunTimeTakesHoldOnceConnectedAndLetsGoWhenDestroyed) {
  Rigidbody* anchor = Box("anchor", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
  anchor->SetIsKinematic(true);
  Rigidbody* weight = Box("weight", {0, 4, 0}, {0.3f, 0.3f, 0.3f}, 5.0f);
  Step(5);
  auto* joint = weight->gameObject().AddComponent<ConfigurableJoint>();
  for (int a = 0; a < 3; ++a) joint->SetMotion(a, ConfigurableJointMotion::Locked);
  joint->SetConnectedBody(anchor);
  Vector3 heldAt = weight->position();
  Step(50);
  EXPECT_LT(Vector3::Distance(weight->position(), heldAt), 0.02f) << "held where it was when connected";
  EXPECT_EQ(physics.jointCount(), 1);
  world.Destroy(joint);
  world.Frame(0.0f);
  EXPECT_EQ(physics.jointCount(), 0);
  Step(25);
  EXPECT_LT(weight->position().y, heldAt.y - 1.0f) << "falls once the joint is gone";
}

TEST_F(PhysicsTest, SpringJointPullsBackBeyondItsMaximumDistanceAndFixedJointHolds) {
  Rigidbody* spring = Box("spring", {0, 5, 0}, {0.3f, 0.3f, 0.3f}, 2.0f);
  auto* sj = spring->gameObject().AddComponent<SpringJoint>();
  sj->SetSpring(2000.0f);
  sj->SetDamper(100.0f);
  sj->SetMaxDistance(0.5f);
  Rigidbody* welded = Box("welded", {3, 5, 0}, {0.3f, 0.3f, 0.3f}, 2.0f);
  welded->gameObject().AddComponent<FixedJoint>();
  Step(250);
  // Hanging 2 kg: stretch beyond 0.5 m is m·g / k.
  EXPECT_NEAR(5.0f - spring->position().y, 0.5f + 2 * 9.81f / 2000.0f, 0.01f);
  EXPECT_NEAR(welded->position().y, 5.0f, 0.01f);
  EXPECT_LT(Quaternion::Angle(welded->rotation(), Quaternion::identity()), 0.5f);
}

TEST_F(PhysicsTest, DebugLinesCoverCollidersJointsAndContacts) {
  Floor();
  Rigidbody* box = Box("box", {0, 0.5f, 0}, {1, 1, 1});
  box->gameObject().AddComponent<HingeJoint>()->SetAnchor({0, 0.5f, 0});
  Step(5);
  struct Case {
    uint32_t flags;
    Color colour;  // a colour only that part draws
  };
  for (Case c : {Case{DebugDrawColliders, Color(0.2f, 1, 0.3f)}, Case{DebugDrawJoints, Color(1, 0.3f, 1)},
                 Case{DebugDrawContacts, Color(1, 1, 0)}}) {
    std::vector<DebugLine> lines;
    physics.CollectDebugLines(lines, c.flags);
    bool found = false;
    for (const DebugLine& l : lines) found = found || l.color == c.colour;
    EXPECT_TRUE(found) << c.flags;
  }
}

}  // namespace
}  // namespace engine::testing
