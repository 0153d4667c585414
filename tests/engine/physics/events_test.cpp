// Trigger and collision callbacks: counts, the leaving cases, relative velocity and normals.

#include <map>
#include <string>

#include "physics_fixture.hpp"

namespace engine::testing {
namespace {

// Checks which trigger and collision callbacks physics sends, how often, and with what data. A
// counting component is put on one or both objects of a pair before stepping. The fixed steps then
// raise the callbacks, and the test reads the tallies and the last values stored. Enter callbacks
// overwrite those values while the counts add up, so a test that reads them relies on knowing
// which enter came last. Distances and step counts are picked together, at 0.02 s a step.
class Counter : public Component {
 public:
  int enter = 0, stay = 0, exit = 0;
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  Vector3 lastRelativeVelocity;
  Vector3 lastNormal;
  Collider* lastOther = nullptr;
  void OnTriggerEnter(Collider& c) override {
    ++enter;
    lastOther = &c;
  }
  void OnTriggerStay(Collider&) override { ++stay; }
  void OnTriggerExit(Collider&) override { ++exit; }
  void OnCollisionEnter(const Collision& c) override {
    ++collisionEnter;
    lastRelativeVelocity = c.relativeVelocity;
    // With no contact points there is no normal to read, so the previous one is kept.
    if (c.contactCount > 0) lastNormal = c.GetContact(0).normal;
    lastOther = c.collider;
  }
  void OnCollisionStay(const Collision&) override { ++collisionStay; }
  void OnCollisionExit(const Collision&) override { ++collisionExit; }
};

class EventsTest : public PhysicsTest {
 public:
  /// A static trigger box of 2 m at the origin.
  BoxCollider* TriggerBox(const char* name, Vector3 at) {
    GameObject* go = Object(name, at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    return box;
  }
  /// A small ball flying along +X without gravity.
  Rigidbody* Ball(Vector3 at, Vector3 velocity, bool trigger = false) {
    GameObject* go = Object("ball", at);
    auto* s = go->AddComponent<SphereCollider>();
    s->SetRadius(0.2f);
    s->SetIsTrigger(trigger);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(velocity);
    return rb;
  }
};

TEST_F(EventsTest, BodyPassingThroughATriggerEntersStaysAndExitsOnce) {
  auto* trigger = TriggerBox("zone", {0, 0, 0});
  auto* zone = trigger->gameObject().AddComponent<Counter>();
  // Overlap runs from x = -1.2 to 1.2, box half-size plus radius. At 0.1 m a step the ball enters
  // after about 18 steps, leaves after about 42 and ends near x = 4.5.
  Rigidbody* ball = Ball({-3, 0, 0}, {5, 0, 0});
  auto* own = ball->gameObject().AddComponent<Counter>();
  Step(75);  // 1.5 s: 7.5 m, well through and out
  EXPECT_EQ(zone->enter, 1);
  EXPECT_EQ(zone->exit, 1);
  // Inside for about (2 + 0.4) m at 5 m/s = 24 steps; stay is every step but the entering one.
  EXPECT_NEAR(zone->stay, 23, 3);
  EXPECT_EQ(zone->lastOther, ball->GetComponent<Collider>());
  EXPECT_EQ(own->enter, 1) << "the body's side hears it too";
  EXPECT_EQ(own->exit, 1);
  EXPECT_GT(ball->transform().position().x, 3.0f) << "a trigger does not stop the ball";
}

struct LeaveCase {
  const char* how;
  int action;  // 0 hide the trigger, 1 disable the collider, 2 destroy the trigger object
};

class TriggerLeaveTest : public EventsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, TriggerThatLeavesWhileOverlappedReportsExit) {
  auto* trigger = TriggerBox("zone", {0, 0, 0});
  Rigidbody* ball = Ball({0, 0, 0}, {0, 0, 0});
  // The counter sits on the ball, since the trigger's own object is destroyed in one of the cases.
  auto* other = ball->gameObject().AddComponent<Counter>();
  Step(3);
  ASSERT_EQ(other->enter, 1);
  switch (GetParam().action) {
    case 0: trigger->gameObject().SetActive(false); break;
    case 1: trigger->SetEnabled(false); break;
    case 2: world.Destroy(&trigger->gameObject()); world.Frame(0.0f); break;
  }
  // Checked before the next Step, so the exit has to come from the leaving itself and not from a
  // later overlap test.
  EXPECT_EQ(other->exit, 1) << GetParam().how;
  // The first three steps have already counted stays, so only growth from here on would be wrong.
  int stays = other->stay;
  Step(3);
  EXPECT_EQ(other->exit, 1) << "exactly once";
  EXPECT_EQ(other->stay, stays) << "no stay after leaving";
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest,
                         ::testing::Values(LeaveCase{"hidden", 0}, LeaveCase{"disabled", 1}, LeaveCase{"destroyed", 2}));

TEST_F(EventsTest, TwoTriggersReportEachOtherWhenOneHasABody) {
  auto* zone = TriggerBox("zone", {0, 0, 0})->gameObject().AddComponent<Counter>();
  // The probe is itself a trigger. In 50 steps it covers 5 m, from x = -2 to 3, and so clears the
  // second zone, whose overlap ends at x = 1.7.
  Rigidbody* probe = Ball({-2, 0, 0}, {5, 0, 0}, true);
  auto* own = probe->gameObject().AddComponent<Counter>();
  // A second static trigger overlapping the first: no body, nothing to report between them.
  auto* still = TriggerBox("still", {0.5f, 0, 0})->gameObject().AddComponent<Counter>();
  Step(50);
  EXPECT_EQ(zone->enter, 1);
  EXPECT_EQ(zone->exit, 1);
  EXPECT_EQ(own->enter, 2) << "the probe passes both zones";
  EXPECT_EQ(still->enter, 1) << "only the probe, never the other static trigger";
  EXPECT_EQ(own->collisionEnter, 0);
}

TEST_F(EventsTest, TriggersIgnoreTheirOwnBodyAndLayersThatDoNotInteract) {
  // A body with a solid box and a trigger child: the trigger never reports its own body.
  Rigidbody* body = Box("body", {0, 0, 0}, {1, 1, 1});
  body->SetUseGravity(false);
  GameObject* sensor = Object("sensor", {0, 0, 0}, &body->transform());
  sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
  auto* counter = sensor->AddComponent<Counter>();
  // A second body on a layer that does not interact with the sensor's.
  ProjectSettings::Get().SetLayersCollide(8, 9, false);
  sensor->layer = 8;
  // This box spans x from -0.05 to 0.45 and so covers the sensor's centre. Only the layer rule
  // keeps the pair silent, and both layers are set before the first step.
  Rigidbody* ghost = Box("ghost", {0.2f, 0, 0}, {0.5f, 0.5f, 0.5f});
  ghost->SetUseGravity(false);
  ghost->gameObject().layer = 9;
  Step(5);
  // One zero covers both rules: a report from the sensor's own body or from the ghost would raise
  // it.
  EXPECT_EQ(counter->enter, 0);
}

TEST_F(EventsTest, CollisionReportsRelativeVelocityAndNormalPerSide) {
  struct Case {
    float speed;
  };
  for (Case c : {Case{2.9f}, Case{3.0f}}) {
    World w;  // a fresh world per speed
    auto& p = w.service<PhysicsWorld>();
    (void)p;
    GameObject* wall = w.CreateObject("wall");
    wall->transform().SetPosition({1, 0, 0});
    wall->AddComponent<BoxCollider>()->SetSize({0.2f, 4, 4});
    auto* wallSide = wall->AddComponent<Counter>();
    GameObject* ballObject = w.CreateObject("ball");
    ballObject->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* ball = ballObject->AddComponent<Rigidbody>();
    ball->SetUseGravity(false);
    ball->SetVelocity({c.speed, 0, 0});
    auto* ballSide = ballObject->AddComponent<Counter>();
    // The gap is 0.7 m, from the ball's surface at 0.2 to the wall's face at 0.9, or about 12
    // steps at 3 m/s. The cap of 25 makes a missing callback fail the assertion below instead of
    // looping forever.
    for (int i = 0; i < 25 && ballSide->collisionEnter == 0; ++i) w.FixedStepOnce();
    ASSERT_EQ(ballSide->collisionEnter, 1) << c.speed;
    EXPECT_FLOAT_EQ(ballSide->lastRelativeVelocity.magnitude(), c.speed);
    // The float comparison above tolerates a few rounding steps; this one does not. A speed of 3.0
    // reported as slightly less would fall on the wrong side of a 3.0 threshold.
    EXPECT_EQ(ballSide->lastRelativeVelocity.magnitude() >= 3.0f, c.speed >= 3.0f);
    EXPECT_NEAR(ballSide->lastRelativeVelocity.x, c.speed, 1e-5f) << "this body's velocity minus the wall's";
    EXPECT_NEAR(wallSide->lastRelativeVelocity.x, -c.speed, 1e-5f);
    // Normals point from the other collider towards this one.
    EXPECT_LT(ballSide->lastNormal.x, -0.9f) << "from the wall back towards the ball";
    EXPECT_GT(wallSide->lastNormal.x, 0.9f) << "from the ball towards the wall";
    EXPECT_EQ(wallSide->lastOther, ballObject->GetComponent<Collider>());
  }
}

TEST_F(EventsTest, RestingContactStaysThenExitsWhenLifted) {
  Floor();
  Rigidbody* box = Box("box", {0, 0.5f, 0}, {1, 1, 1});
  auto* counter = box->gameObject().AddComponent<Counter>();
  Step(50);
  EXPECT_EQ(counter->collisionEnter, 1);
  // The box starts touching the floor, so nearly all of the 50 steps after the enter should count
  // as stays.
  EXPECT_GT(counter->collisionStay, 40);
  EXPECT_EQ(counter->collisionExit, 0);
  box->transform().SetPosition({0, 3, 0});
  // The box's bottom is now at 2.5 m, and two steps of falling cover only about a centimetre, so
  // it can't land again before the check.
  Step(2);
  EXPECT_EQ(counter->collisionExit, 1);
}

}  // namespace
}  // namespace engine::testing
