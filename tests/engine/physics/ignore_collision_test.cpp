// Colliders told to ignore each other pass through each other, whether each is a body's only shape,
// one part of a body's several, or a loose static collider, and the ignore lasts through the body
// being taken out of the world and put back.

#include <string>
#include <vector>

#include "physics_fixture.hpp"

namespace engine::testing {
namespace {

enum class Support { Body, TwoPartBody, Static };
enum class Faller { OneShape, LowPartOfTwo, HighPartOfTwo };
enum class Then { Nothing, Reactivate, Reshape, Unignore };

struct IgnoreCase {
  const char* name;
  Support support;
  Faller faller;
  Then then;
  /// Where the faller's object settles: on the support's top (y = 1) or through it on the floor.
  float restingY;
};

class IgnoreCollisionTest : public PhysicsTest, public ::testing::WithParamInterface<IgnoreCase> {
 public:
  /// A 1 m box resting on the floor (its top at y = 1): a dynamic body, a body of two halves (the
  /// half returned is the one under the faller's low part) or a loose static collider.
  BoxCollider* MakeSupport(Support kind) {
    GameObject* go = Object("support", {0, 0.5f, 0});
    if (kind != Support::Static) go->AddComponent<Rigidbody>()->SetMass(50);
    if (kind != Support::TwoPartBody) {
      auto* box = go->AddComponent<BoxCollider>();
      box->SetSize({1, 1, 1});
      return box;
    }
    BoxCollider* halves[2];
    for (int i = 0; i < 2; ++i) {
      halves[i] = Object("half", {i ? 0.25f : -0.25f, 0.5f, 0}, &go->transform())->AddComponent<BoxCollider>();
      halves[i]->SetSize({0.5f, 1, 1});
    }
    return halves[0];
  }

  /// A body dropped from above the support that cannot turn. With two parts its object is at the
  /// centre of the upper part and the lower part hangs 0.5 m below, beside it; returns the collider
  /// to ignore.
  BoxCollider* MakeFaller(Faller kind, GameObject*& object) {
    object = Object("faller", {0, 3, 0});
    Rigidbody* rb = object->AddComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    if (kind == Faller::OneShape) {
      auto* box = object->AddComponent<BoxCollider>();
      box->SetSize({0.8f, 1, 0.8f});
      return box;
    }
    auto part = [&](const char* name, Vector3 at) {
      GameObject* go = Object(name, at, &object->transform());
      auto* box = go->AddComponent<BoxCollider>();
      box->SetSize({0.4f, 1, 0.8f});
      return box;
    };
    BoxCollider* high = part("high", {0.2f, 3, 0});
    BoxCollider* low = part("low", {-0.2f, 2.5f, 0});
    return kind == Faller::LowPartOfTwo ? low : high;
  }
};

TEST_P(IgnoreCollisionTest, IgnoredCollidersPassThroughEachOther) {
  const IgnoreCase& c = GetParam();
  Floor();
  BoxCollider* support = MakeSupport(c.support);
  GameObject* faller = nullptr;
  BoxCollider* ignored = MakeFaller(c.faller, faller);
  Step();
  physics.IgnoreCollision(*ignored, *support);
  Step();
  switch (c.then) {
    case Then::Nothing: break;
    case Then::Reactivate:
      faller->SetActive(false);
      support->gameObject().SetActive(false);
      Step();
      faller->SetActive(true);
      support->gameObject().SetActive(true);
      break;
    case Then::Reshape:  // the body is built again around a part that changed its kind
      ignored->SetIsTrigger(true);
      Step();
      ignored->SetIsTrigger(false);
      break;
    case Then::Unignore: physics.IgnoreCollision(*support, *ignored, false); break;
  }
  Step(150);
  EXPECT_NEAR(faller->transform().position().y, c.restingY, 0.05f);
}

// The one-shape faller's object is its box's centre (0.5 m above its bottom). The two-box faller's
// object is its upper box's centre: 1 m above the surface below when it rests on its lower box, and
// 0.5 m when it rests on the upper one.
INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoreCollisionTest,
    ::testing::Values(IgnoreCase{"TwoBodiesShapes", Support::Body, Faller::OneShape, Then::Nothing, 0.5f},
                      IgnoreCase{"BodyAndLooseCollider", Support::Static, Faller::OneShape, Then::Nothing, 0.5f},
                      // The low part passes into the support; the high part lands on it.
                      IgnoreCase{"LowPartOfACompound", Support::Static, Faller::LowPartOfTwo, Then::Nothing, 1.5f},
                      IgnoreCase{"LowPartOfACompoundOnABody", Support::Body, Faller::LowPartOfTwo, Then::Nothing,
                                 1.5f},
                      // The high part passes; the low part lands on the support as it would anyway.
                      // Both bodies of several parts: the low part passes into the half under it.
                      IgnoreCase{"LowPartOfACompoundOnACompound", Support::TwoPartBody, Faller::LowPartOfTwo,
                                 Then::Nothing, 1.5f},
                      IgnoreCase{"HighPartOfACompound", Support::Static, Faller::HighPartOfTwo, Then::Nothing, 2.0f},
                      IgnoreCase{"AfterBothAreReactivated", Support::Body, Faller::OneShape, Then::Reactivate, 0.5f},
                      IgnoreCase{"AfterTheBodyIsRebuilt", Support::Static, Faller::LowPartOfTwo, Then::Reshape, 1.5f},
                      IgnoreCase{"UntilTheIgnoreIsLifted", Support::Body, Faller::OneShape, Then::Unignore, 1.5f}),
    [](const ::testing::TestParamInfo<IgnoreCase>& info) { return std::string(info.param.name); });

class TouchCounter : public Component {
 public:
  std::vector<Collider*> entered;
  void OnTriggerEnter(Collider& c) override { entered.push_back(&c); }
};

TEST_F(IgnoreCollisionTest, ATriggerDoesNotSeeTheIgnoredPartOfABody) {
  GameObject* zone = Object("zone", {0, 0, 0});
  auto* trigger = zone->AddComponent<SphereCollider>();
  trigger->SetRadius(2);
  trigger->SetIsTrigger(true);
  auto* seen = zone->AddComponent<TouchCounter>();
  GameObject* body = Object("body", {0, 0, 0});
  body->AddComponent<Rigidbody>()->SetUseGravity(false);
  auto* kept = Object("kept", {0.5f, 0, 0}, &body->transform())->AddComponent<SphereCollider>();
  auto* ignored = Object("ignored", {-0.5f, 0, 0}, &body->transform())->AddComponent<SphereCollider>();
  physics.IgnoreCollision(*trigger, *ignored);
  Step(3);
  EXPECT_EQ(seen->entered, std::vector<Collider*>{kept});
}

TEST_F(IgnoreCollisionTest, AColliderDestroyedIsForgottenByItsPartner) {
  Floor();
  BoxCollider* support = MakeSupport(Support::Static);
  GameObject* faller = nullptr;
  BoxCollider* first = MakeFaller(Faller::OneShape, faller);
  physics.IgnoreCollision(*first, *support);
  world.Destroy(faller);
  world.Frame(0.0f);
  GameObject* second = nullptr;
  MakeFaller(Faller::OneShape, second);
  Step(150);
  EXPECT_NEAR(second->transform().position().y, 1.5f, 0.05f);
}

}  // namespace
}  // namespace engine::testing
