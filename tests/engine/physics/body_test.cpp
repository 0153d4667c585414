// Rigid body behaviour: force modes, kinematic pushing, freezing, the angular speed cap, teleports
// of nested bodies, run-time scale, joint breaks and layers.

#include <algorithm>
#include <cmath>

#include "physics_fixture.hpp"

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expectedDv;  // for a push of 10 on a 2 kg body over one 0.02 s step
  };
  for (Case c : {Case{ForceMode::Force, 10 * 0.02f / 2}, Case{ForceMode::Acceleration, 10 * 0.02f},
                 Case{ForceMode::Impulse, 10 / 2.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
    Rigidbody* rb = Box("b", {0, 10, 0}, {1, 1, 1}, 2.0f);
    rb->SetUseGravity(false);
    Step();
    rb->AddForce({10, 0, 0}, c.mode);
    EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f) << "forces wait for the step";
    Step();
    EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f) << static_cast<int>(c.mode);
    rb->gameObject().SetActive(false);
  }
}

TEST_F(PhysicsTest, ForceAtAPositionAlsoTurns) {
  Rigidbody* rb = Box("b", {0, 10, 0}, {1, 1, 1});
  rb->SetUseGravity(false);
  Step();
  rb->AddForceAtPosition({0, 0, 1}, rb->worldCenterOfMass() + Vector3(1, 0, 0), ForceMode::Impulse);
  Step();
  EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
  // Torque (1,0,0) × (0,0,1) = (0,-1,0) on a unit cube of 1 kg (I = 1/6).
  EXPECT_NEAR(rb->angularVelocity().y, -6.0f, 0.05f);
}

TEST_F(PhysicsTest, KinematicMovePositionPushesADynamicBox) {
  Floor();
  Rigidbody* pusher = Box("pusher", {-1.5f, 0.5f, 0}, {1, 1, 1});
  pusher->SetIsKinematic(true);
  Rigidbody* box = Box("box", {0, 0.5f, 0}, {1, 1, 1});
  Step(10);
  for (int i = 0; i < 50; ++i) {
    pusher->MovePosition(pusher->position() + Vector3(0.04f, 0, 0));  // 2 m/s
    Step();
  }
  EXPECT_NEAR(pusher->position().x, 0.5f, 1e-3f) << "the kinematic body follows its moves exactly";
  EXPECT_GT(box->position().x, 0.8f) << "and pushed the box ahead of it";
  EXPECT_GT(box->position().x - pusher->position().x, 0.9f) << "without passing through";
}

// A conveyor's slat starting again at the belt's far end, a glove snapping home, a fighter made
// kinematic and set upright a metre higher: a kinematic body's transform written far from where it was
// lands there, and what stands by it is not hit by the jump.
TEST_F(PhysicsTest, AKinematicBodyTeleportedBesideADynamicOneDoesNotFlingIt) {
  struct Case {
    const char* name;
    // A move was sent before the teleport in the same step, so it is sent again to the new place (a
    // move still on its way would carry the body back).
    bool moveFirst;
    bool madeKinematicThen;  // dynamic until the step of the teleport
  } cases[] = {{"teleported", false, false},
               {"teleported over a move on its way", true, false},
               {"made kinematic and teleported", false, true}};
  Floor();
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody* slat = Box("slat", {x, 0.05f, 6}, {1, 0.1f, 0.5f});
    slat->SetIsKinematic(!c.madeKinematicThen);
    Rigidbody* box = Box("box", {x, 0.5f, -0.6f}, {0.6f, 1, 0.6f}, 40);
    Step(20);
    if (c.moveFirst) slat->MovePosition(slat->position() + Vector3(0, 0, 0.04f));
    if (c.madeKinematicThen) slat->SetIsKinematic(true);
    slat->transform().SetPosition({x, 0.05f, -0.15f});  // 6 m in no time, into the box's foot
    if (c.moveFirst) slat->MovePosition({x, 0.05f, -0.15f});
    float fastest = 0;
    for (int i = 0; i < 10; ++i) {
      Step();
      fastest = std::max(fastest, box->velocity().magnitude());
      EXPECT_LT(slat->velocity().magnitude(), 1e-3f) << "the slat itself stands still";
    }
    EXPECT_NEAR(slat->position().z, -0.15f, 1e-3f) << "the slat is where it was put";
    EXPECT_LT(fastest, 5.0f) << "pushed aside at most, never flung";
    x += 5;
  }
}

TEST_F(PhysicsTest, FreezeRotationHoldsAndMaximumAngularVelocityClamps) {
  Rigidbody* frozen = Box("frozen", {0, 10, 0}, {1, 1, 1});
  frozen->SetUseGravity(false);
  frozen->SetConstraints(RigidbodyConstraints::FreezeRotation);
  Rigidbody* spinner = Box("spinner", {5, 10, 0}, {1, 1, 1});
  spinner->SetUseGravity(false);
  Step();
  for (int i = 0; i < 20; ++i) {
    frozen->AddTorque({100, 50, 20}, ForceMode::Impulse);
    spinner->AddTorque({0, 1000, 0}, ForceMode::Impulse);
    Step();
    EXPECT_LE(spinner->angularVelocity().magnitude(), 7.0f + 1e-3f);
  }
  EXPECT_LT(Quaternion::Angle(frozen->rotation(), Quaternion::identity()), 0.01f);
  EXPECT_NEAR(spinner->angularVelocity().magnitude(), 7.0f, 0.02f) << "held at the cap (less a little drag)";
  spinner->SetMaxAngularVelocity(20.0f);
  spinner->AddTorque({0, 1000, 0}, ForceMode::Impulse);
  Step();
  EXPECT_NEAR(spinner->angularVelocity().magnitude(), 20.0f, 0.05f);
}

TEST_F(PhysicsTest, NestedBodiesAreWrittenBackParentsFirstAndTeleportWithTheirParent) {
  Rigidbody* parent = Box("parent", {0, 10, 0}, {1, 1, 1});
  Rigidbody* child = Box("child", {3, 10, 0}, {1, 1, 1}, 1.0f, &parent->transform());
  Step(25);  // both fall freely, 0.5 s
  float expectedY = 10 - 0.5f * 9.81f * 0.5f * 0.5f;
  EXPECT_NEAR(parent->position().y, expectedY, 0.1f);
  EXPECT_NEAR(child->position().y, expectedY, 0.1f) << "the child's pose is its own, not twice the fall";
  parent->transform().SetPosition({20, 30, 0});
  EXPECT_NEAR(Vector3::Distance(child->position(), {23, 30, 0}), 0.0f, 1e-3f);
  Step();
  EXPECT_NEAR(child->position().x, 23.0f, 1e-3f) << "the physics took the child along";
  EXPECT_NEAR(parent->velocity().y, child->velocity().y, 1e-3f) << "velocities are kept";
}

TEST_F(PhysicsTest, JointWithFiniteBreakForceBreaksOnceAndReportsOnce) {
  struct Breaks : Component {
    int count = 0;
    float force = 0;
    void OnJointBreak(float f) override {
      ++count;
      force = f;
    }
  };
  Rigidbody* bar = Box("bar", {0.5f, 2, 0}, {1, 0.1f, 0.1f}, 10.0f);
  auto* hinge = bar->gameObject().AddComponent<HingeJoint>();
  hinge->SetAxis({0, 0, 1});
  hinge->SetAnchor({-0.5f, 0, 0});
  hinge->SetBreakForce(500.0f);
  auto* breaks = bar->gameObject().AddComponent<Breaks>();
  Ref<HingeJoint> ref(hinge);
  Step(25);
  EXPECT_EQ(breaks->count, 0) << "10 kg swinging stays under 500 N";
  bar->AddForce({0, -2000, 0}, ForceMode::Impulse);
  Step(5);
  world.Frame(0.0f);
  EXPECT_EQ(breaks->count, 1);
  EXPECT_FLOAT_EQ(breaks->force, 500.0f);
  EXPECT_FALSE(ref) << "the broken joint is removed";
  Step(25);
  EXPECT_EQ(breaks->count, 1);
  EXPECT_LT(bar->position().y, 0.0f) << "and the bar falls free";
}

TEST_F(PhysicsTest, RuntimeScaleRescalesCapsulesAndKeepsAJointedChainTogether) {
  GameObject* root = Object("root", {0, 5, 0});
  std::vector<Rigidbody*> links;
  Transform* parent = &root->transform();
  for (int i = 0; i < 4; ++i) {
    GameObject* go = Object("link", {0, 5 - i * 1.0f, 0}, parent);
    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.1f);
    cap->SetHeight(1.0f);
    cap->SetCenter({0, -0.5f, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    auto* joint = go->AddComponent<ConfigurableJoint>();
    joint->SetAngularXMotion(ConfigurableJointMotion::Free);
    for (int a = 0; a < 3; ++a) joint->SetMotion(a, ConfigurableJointMotion::Locked);
    if (!links.empty()) joint->SetConnectedBody(links.back());
    links.push_back(rb);
    parent = &go->transform();
  }
  Step(10);
  root->transform().SetLocalScale({2, 2, 2});
  Step(50);
  Vector3 lo, hi;
  links[0]->GetComponent<Collider>()->GetBounds(lo, hi);
  EXPECT_NEAR(hi.y - lo.y, 2.0f, 0.1f) << "the capsule doubled in height";
  EXPECT_NEAR(hi.x - lo.x, 0.4f, 0.05f);
  for (size_t i = 1; i < links.size(); ++i) {
    Vector3 anchor = links[i]->transform().position();
    Vector3 parentEnd = links[i - 1]->transform().TransformPoint({0, -1, 0});
    EXPECT_LT(Vector3::Distance(anchor, parentEnd), 0.05f) << "link " << i;
  }
}

TEST_F(PhysicsTest, LayersThatMustNotCollidePassThroughEachOther) {
  ProjectSettings::Get().SetLayersCollide(10, 11, false);
  Floor()->gameObject().layer = 11;
  Rigidbody* falling = Box("falls", {0, 2, 0}, {1, 1, 1});
  falling->gameObject().layer = 10;
  Rigidbody* resting = Box("rests", {3, 2, 0}, {1, 1, 1});
  Step(100);
  EXPECT_LT(falling->position().y, -5.0f);
  EXPECT_NEAR(resting->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, JoinedBodiesDoNotCollideUnlessAsked) {
  for (bool enableCollision : {false, true}) {
    // Two overlapping boxes, the upper hinged to the lower which is fixed in place.
    Rigidbody* base = Box("base", {0, 5, 0}, {1, 1, 1});
    base->SetIsKinematic(true);
    Rigidbody* arm = Box("arm", {0, 5.6f, 0}, {1, 1, 1});
    arm->SetUseGravity(false);
    auto* j = arm->gameObject().AddComponent<ConfigurableJoint>();
    j->SetConnectedBody(base);
    j->SetEnableCollision(enableCollision);
    Step(10);
    float separation = arm->position().y - 5.6f;
    if (enableCollision) EXPECT_GT(std::fabs(separation) + arm->velocity().magnitude(), 0.01f);
    else EXPECT_NEAR(separation, 0.0f, 1e-3f) << "no contact pushes the overlapping boxes apart";
    base->gameObject().SetActive(false);
    arm->gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A part's size changes at run time (a fighter's capsule breathes every step): queries see the new
// size at once, and the body moves on as one that was built with that size, keeping its speed.
TEST_F(PhysicsTest, ResizedPartsActAsIfBuiltWithTheirNewSize) {
  for (bool offsetCentre : {false, true}) {
    SCOPED_TRACE(offsetCentre ? "centre of mass set apart (a compound shape)" : "one plain part");
    ResizedBodyMatchesOneBuiltThatSize(offsetCentre ? 20.0f : 0.0f, offsetCentre);
  }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {

void PhysicsTest::ResizedBodyMatchesOneBuiltThatSize(float x, bool offsetCentre) {
  auto capsuleBody = [&](const char* name, Vector3 at, float height) {
    GameObject* go = Object(name, at);
    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.25f);
    cap->SetHeight(height);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(3);
    rb->SetUseGravity(false);
    if (offsetCentre) rb->SetCenterOfMass({0, 0.2f, 0});
    return rb;
  };
  Rigidbody* resized = capsuleBody("resized", {x, 5, 0}, 1.0f);
  Rigidbody* built = capsuleBody("built", {x + 4, 5, 0}, 2.0f);
  // A body of two parts is rebuilt whole: its resized part must count as well.
  Rigidbody* twoParts = Box("two parts", {x - 4, 5, 0}, {0.5f, 0.5f, 0.5f});
  twoParts->SetUseGravity(false);
  GameObject* part = Object("part", {x - 4, 6, 0}, &twoParts->transform());
  auto* partBox = part->AddComponent<BoxCollider>();
  partBox->SetSize({0.5f, 0.5f, 0.5f});
  resized->SetVelocity({1, 0, 0});
  Step(2);

  resized->GetComponent<CapsuleCollider>()->SetHeight(2.0f);
  partBox->SetSize({0.5f, 1.5f, 0.5f});
  Vector3 at = resized->transform().position();
  auto top = physics.Raycast(at + Vector3{0, 3, 0}, {0, -1, 0});
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->point.y, at.y + 1.0f, 1e-3f) << "the query sees the taller capsule";
  top = physics.Raycast({x - 4, 9, 0}, {0, -1, 0});
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->point.y, 6.75f, 1e-3f) << "and the taller part of the two-part body";

  resized->AddTorque({0, 0, 1}, ForceMode::Impulse);
  built->AddTorque({0, 0, 1}, ForceMode::Impulse);
  Step();
  EXPECT_NEAR(resized->angularVelocity().z, built->angularVelocity().z, 1e-4f) << "inertia of the new size";
  EXPECT_GT(resized->angularVelocity().z, 0.1f);
  EXPECT_NEAR(resized->velocity().x, 1.0f, 1e-3f) << "the speed it had";
}

}  // namespace engine::testing
