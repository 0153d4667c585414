// A collider resized or moved, its shape resized where it is or made anew: the shapes are where and as
// large as the components say, for contacts as for bounds, and nothing moves for it.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/detail/shape_resize.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace engine::testing {
namespace {

struct Bounds {
  Vector3 min, max;
  Vector3 size() const { return max - min; }
  Vector3 centre() const { return (min + max) * 0.5f; }
};

Bounds BoundsOf(const Collider& c) {
  Bounds b;
  c.GetBounds(b.min, b.max);
  return b;
}

void ExpectNear(Vector3 got, Vector3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

/// A fighter's torso (a capsule and a trigger box on one body), a body of two boxes (the second on a
/// child object) and a static wall, all at rest without gravity.
struct Resize {
  Resize() {
    Time::Reset();
    ProjectSettings::Get().ResetToDefaults();
    GameObject* torso = Object("torso", {0, 5, 0});
    capsule = torso->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(1.0f);
    trigger = torso->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({1, 1, 1});
    trigger->SetCenter({0, 1, 0});
    torsoBody = torso->AddComponent<Rigidbody>();
    torsoBody->SetUseGravity(false);
    GameObject* pairObject = Object("pair", {5, 5, 0});
    pairObject->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    pair = pairObject->AddComponent<Rigidbody>();
    pair->SetUseGravity(false);
    part = Object("part", {5, 6, 0}, &pair->transform())->AddComponent<BoxCollider>();
    part->SetSize({0.5f, 0.5f, 0.5f});
    wall = Object("wall", {-5, 1, 0})->AddComponent<BoxCollider>();
    wall->SetSize({1, 2, 1});
    for (int i = 0; i < 2; ++i) world.FixedStepOnce();
  }
  GameObject* Object(const char* name, Vector3 at, Transform* parent = nullptr) {
    GameObject* go = world.CreateObject(name, parent);
    go->transform().SetPosition(at);
    return go;
  }

  World world;
  PhysicsWorld& physics = world.service<PhysicsWorld>();
  CapsuleCollider* capsule = nullptr;
  BoxCollider* trigger = nullptr;
  Rigidbody* torsoBody = nullptr;
  Rigidbody* pair = nullptr;
  BoxCollider* part = nullptr;
  BoxCollider* wall = nullptr;
};

TEST(Resize, ShapesAreWhereAndAsLargeAsTheirCollidersSay) {
  struct Case {
    const char* change;
    std::function<void(Resize&)> make;
    std::function<const Collider*(Resize&)> collider;
    Vector3 centre, size;  // of the collider's bounds after the change
  };
  const std::vector<Case> cases = {
      {"a capsule made taller", [](Resize& t) { t.capsule->SetHeight(2.0f); },
       [](Resize& t) { return t.capsule; }, {0, 5, 0}, {0.5f, 2, 0.5f}},
      {"a capsule made thicker", [](Resize& t) { t.capsule->SetRadius(0.4f); },
       [](Resize& t) { return t.capsule; }, {0, 5, 0}, {0.8f, 1, 0.8f}},
      {"a capsule's centre moved", [](Resize& t) { t.capsule->SetCenter({0.5f, 0, 0}); },
       [](Resize& t) { return t.capsule; }, {0.5f, 5, 0}, {0.5f, 1, 0.5f}},
      {"a trigger on a body resized", [](Resize& t) { t.trigger->SetSize({2, 1, 3}); },
       [](Resize& t) { return t.trigger; }, {0, 6, 0}, {2, 1, 3}},
      {"a part of a compound resized and moved", [](Resize& t) {
         t.part->SetSize({0.5f, 1.5f, 0.5f});
         t.part->SetCenter({0, 0.5f, 0});
       }, [](Resize& t) { return t.part; }, {5, 6.5f, 0}, {0.5f, 1.5f, 0.5f}},
      {"a part moved in its body", [](Resize& t) { t.part->transform().SetLocalPosition({1, 0, 0}); },
       [](Resize& t) { return t.part; }, {6, 5, 0}, {0.5f, 0.5f, 0.5f}},
      {"a body's object scaled", [](Resize& t) { t.torsoBody->transform().SetLocalScale({2, 2, 2}); },
       [](Resize& t) { return t.capsule; }, {0, 5, 0}, {1, 2, 1}},
      {"a static wall resized", [](Resize& t) { t.wall->SetSize({1, 4, 1}); },
       [](Resize& t) { return t.wall; }, {-5, 1, 0}, {1, 4, 1}},
      {"a static wall made thin", [](Resize& t) { t.wall->SetSize({0.1f, 2, 1}); },
       [](Resize& t) { return t.wall; }, {-5, 1, 0}, {0.1f, 2, 1}},
      {"a static wall's centre moved", [](Resize& t) { t.wall->SetCenter({0, 3, 0}); },
       [](Resize& t) { return t.wall; }, {-5, 4, 0}, {1, 2, 1}},
      {"a capsule turned to another axis", [](Resize& t) { t.capsule->SetDirection(0); },
       [](Resize& t) { return t.capsule; }, {0, 5, 0}, {1, 0.5f, 0.5f}},
      {"a part made a trigger", [](Resize& t) { t.part->SetIsTrigger(true); },
       [](Resize& t) { return t.part; }, {5, 6, 0}, {0.5f, 0.5f, 0.5f}},
      {"a part added", [](Resize& t) {
         t.Object("more", {5, 4, 0}, &t.pair->transform())->AddComponent<SphereCollider>()->SetRadius(0.3f);
       }, [](Resize& t) { return t.part; }, {5, 6, 0}, {0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Resize t;
    Vector3 torsoAt = t.torsoBody->transform().position(), pairAt = t.pair->transform().position();
    c.make(t);
    t.physics.Sync();
    Bounds b = BoundsOf(*c.collider(t));
    ExpectNear(b.centre(), c.centre, "centre");
    ExpectNear(b.size(), c.size, "size");
    // Contacts see the same shape as the bounds: just inside it along x a small probe touches it, just
    // outside it does not.
    const Collider* collider = c.collider(t);
    auto touches = [&](float along) {
      Vector3 at = b.centre() + Vector3(along, 0, 0);
      auto found = t.physics.OverlapSphere(at, 0.005f, ~0u, QueryTriggerInteraction::Collide);
      return std::find(found.begin(), found.end(), collider) != found.end();
    };
    EXPECT_TRUE(touches(b.size().x / 2 - 0.03f)) << "just inside";
    EXPECT_FALSE(touches(b.size().x / 2 + 0.03f)) << "just outside";
    // Nothing pushes them: a centre of mass moving inside a body moves no object.
    t.world.FixedStepOnce();
    ExpectNear(t.torsoBody->transform().position(), torsoAt, "the torso stays");
    ExpectNear(t.pair->transform().position(), pairAt, "the pair stays");
  }
}

}  // namespace
}  // namespace engine::testing

namespace engine::detail {
namespace {

// A shape resized where it is answers exactly as one made at the new size: margin, bounds and the
// support points that contacts are found from.
TEST(ResizeLike, AResizedShapeAnswersAsOneMadeAtItsNewSize) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<btConvexShape>()> old, fresh;
    bool resizable;
  };
  using Box = btBoxShape;
  const std::vector<Case> cases = {
      {"a box grown", [] { return std::make_unique<Box>(btVector3(0.25f, 0.25f, 0.25f)); },
       [] { return std::make_unique<Box>(btVector3(1, 2, 3)); }, true},
      {"a box made thin", [] { return std::make_unique<Box>(btVector3(1, 1, 1)); },
       [] { return std::make_unique<Box>(btVector3(0.02f, 1, 1)); }, true},
      {"a sphere", [] { return std::make_unique<btSphereShape>(0.3f); },
       [] { return std::make_unique<btSphereShape>(0.7f); }, true},
      {"a capsule made thicker and longer", [] { return std::make_unique<btCapsuleShapeX>(0.25f, 0.5f); },
       [] { return std::make_unique<btCapsuleShapeX>(0.4f, 1.2f); }, true},
      {"an upright capsule", [] { return std::make_unique<btCapsuleShape>(0.25f, 0.5f); },
       [] { return std::make_unique<btCapsuleShape>(0.1f, 2.0f); }, true},
      {"a capsule on another axis", [] { return std::make_unique<btCapsuleShapeX>(0.25f, 0.5f); },
       [] { return std::make_unique<btCapsuleShapeZ>(0.25f, 0.5f); }, false},
      {"a box made a sphere", [] { return std::make_unique<Box>(btVector3(1, 1, 1)); },
       [] { return std::make_unique<btSphereShape>(1.0f); }, false},
  };
  const btTransform pose(btQuaternion(btVector3(1, 2, 3).normalized(), 0.7f), btVector3(1, -2, 3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<btConvexShape> shape = c.old(), fresh = c.fresh(), before = c.old();
    ASSERT_EQ(ResizeLike(*shape, *fresh), c.resizable);
    const btConvexShape& want = c.resizable ? *fresh : *before;
    EXPECT_FLOAT_EQ(shape->getMargin(), want.getMargin());
    btVector3 lo, hi, wantLo, wantHi;
    shape->getAabb(pose, lo, hi);
    want.getAabb(pose, wantLo, wantHi);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(lo[i], wantLo[i]);
      EXPECT_FLOAT_EQ(hi[i], wantHi[i]);
    }
    for (btVector3 d : {btVector3(1, 0, 0), btVector3(0, -1, 0), btVector3(0.3f, 0.5f, -0.8f)}) {
      btVector3 got = shape->localGetSupportingVertex(d), expected = want.localGetSupportingVertex(d);
      for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(got[i], expected[i]);
    }
  }
}

}  // namespace
}  // namespace engine::detail

namespace engine::testing {
namespace {

// A part's centre moving moves the body's centre of mass: the joints on it keep holding it where its
// object was joined, each step that builds it again.
TEST_F(PhysicsTest, JointsHoldABodyResizedEachStepWhereItWasJoined) {
  Rigidbody* welded = Box("welded", {0, 5, 0}, {0.3f, 0.3f, 0.3f}, 2.0f);
  welded->gameObject().AddComponent<FixedJoint>();
  Step(10);
  auto* box = welded->GetComponent<BoxCollider>();
  for (int i = 1; i <= 30; ++i) {
    box->SetCenter({0, 0.02f * static_cast<float>(i), 0});
    Step();
  }
  EXPECT_NEAR(welded->position().y, 5.0f, 0.01f) << "its object stays where it was joined";
  EXPECT_NEAR(welded->position().x, 0.0f, 0.01f);
}

}  // namespace
}  // namespace engine::testing
