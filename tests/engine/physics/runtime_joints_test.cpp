// Joints made and removed while the game runs, spring and fixed joints, and the debug lines.

#include <cmath>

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

// A heavy weight hangs from a light link under a kinematic anchor: the joint between the two converges
// only over the iterations it takes part in, so one limited to a single iteration gives more.
TEST_F(PhysicsTest, AJointLimitedToFewerSolverIterationsGivesMore) {
  auto stretchWith = [&](int iterations, float x) {
    Rigidbody* anchor = Box("anchor", {x, 5, 0}, {0.2f, 0.2f, 0.2f});
    anchor->SetIsKinematic(true);
    Rigidbody* link = Box("link", {x, 4.5f, 0}, {0.2f, 0.2f, 0.2f}, 0.5f);
    Rigidbody* weight = Box("weight", {x, 4, 0}, {0.3f, 0.3f, 0.3f}, 50.0f);
    auto lock = [](Rigidbody* own, Rigidbody* to) {
      auto* joint = own->gameObject().AddComponent<ConfigurableJoint>();
      for (int a = 0; a < 3; ++a) joint->SetMotion(a, ConfigurableJointMotion::Locked);
      joint->SetConnectedBody(to);
      return joint;
    };
    lock(link, anchor);
    lock(weight, link)->SetSolverIterations(iterations);
    Step(30);
    return std::fabs(Vector3::Distance(link->position(), weight->position()) - 0.5f);
  };
  float all = stretchWith(0, 0), one = stretchWith(1, 10);
  // The weight, a hundred times the link's mass, sags at first and is drawn back (the anchor, made
  // where it stands, no longer jumps there from the origin and yanks the chain up).
  EXPECT_LT(all, 0.1f) << "all ten iterations hold the weight near where it was";
  EXPECT_GT(one, 3 * all + 0.01f) << "a single iteration lets the joint give";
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
