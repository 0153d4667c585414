// A body pushed into NaN or infinity (by a bad push, velocity, spin or kinematic move) is put back
// at its last finite pose, at rest, with one error line; nothing non-finite reaches a joined body,
// the next step or a transform.

#include <cmath>

#include "engine/core/log.hpp"
#include "physics_fixture.hpp"

namespace engine::testing {
namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// A crate on the floor with a box hinged on top of it, settled.
struct Stack {
  World world;
  Rigidbody* crate = nullptr;
  Rigidbody* neighbour = nullptr;
  Stack() {
    world.service<PhysicsWorld>();
    GameObject* floor = world.CreateObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    crate = Body("crate", {0, 0.5f, 0}, 2.0f);
    neighbour = Body("neighbour", {0, 1.5f, 0}, 1.0f);
    neighbour->gameObject().AddComponent<HingeJoint>()->connectedBody = crate;
    Step(20);
  }
  Rigidbody* Body(const char* name, Vector3 at, float mass) {
    GameObject* go = world.CreateObject(name);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }
  void Step(int n) {
    for (int i = 0; i < n; ++i) world.FixedStepOnce();
  }
};

TEST_F(PhysicsTest, ABodyTurnedNonFiniteIsPutBackAtRestAndNothingSpreads) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Case {
    const char* name;
    std::function<void(Rigidbody&)> spoil;
  } cases[] = {
      {"a NaN push", [&](Rigidbody& rb) { rb.AddForce({nan, 0, 0}); }},
      {"an infinite velocity", [&](Rigidbody& rb) { rb.SetVelocity({0, inf, 0}); }},
      {"a NaN spin", [&](Rigidbody& rb) { rb.SetAngularVelocity({0, nan, 0}); }},
      {"a NaN move of a kinematic body", [&](Rigidbody& rb) {
         rb.SetIsKinematic(true);
         rb.MovePosition({nan, 1, 0});
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Stack stack;
    Vector3 before = stack.crate->transform().position();
    LogCapture log;
    c.spoil(*stack.crate);
    stack.Step(60);
    for (Rigidbody* rb : {stack.crate, stack.neighbour}) {
      EXPECT_TRUE(Finite(rb->transform().position())) << rb->gameObject().name;
      EXPECT_TRUE(Finite(rb->transform().rotation().eulerAngles())) << rb->gameObject().name;
      EXPECT_TRUE(Finite(rb->velocity())) << rb->gameObject().name;
    }
    EXPECT_LT(Vector3::Distance(stack.crate->transform().position(), before), 0.05f) << "it stays where it was";
    ASSERT_EQ(log.Errors().size(), 1u) << "one line, however often it happens";
    EXPECT_NE(log.Errors()[0].find("crate became non-finite"), std::string::npos) << log.Errors()[0];
  }
}

TEST_F(PhysicsTest, TheGuardLeavesAFiniteRunAsItWas) {
  // Two identical stacks, one of them next to a body that goes bad: the good one moves bit for bit as
  // a stack alone does.
  Stack alone, beside;
  Rigidbody* bad = beside.Body("bad", {10, 0.5f, 0}, 1.0f);
  beside.Step(1);
  alone.Step(1);
  bad->SetVelocity({std::nanf(""), 0, 0});
  for (int i = 0; i < 50; ++i) {
    alone.crate->AddForce({3, 0, 1});
    beside.crate->AddForce({3, 0, 1});
    alone.Step(1);
    beside.Step(1);
    ASSERT_EQ(alone.neighbour->transform().position(), beside.neighbour->transform().position()) << "step " << i;
  }
}

}  // namespace
}  // namespace engine::testing
