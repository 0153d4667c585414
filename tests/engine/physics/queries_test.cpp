// Raycast and OverlapSphere: first hit, layer masks and trigger handling.

#include "physics_fixture.hpp"

namespace engine::testing {
namespace {

// Checks ray and sphere queries against a small fixed scene, comparing the collider, distance and
// count they return with values worked out from the geometry. SetUp puts three thin walls along +x
// through Wall and keeps their colliders in fields, so a ray from the origin along x meets the
// sensor, then near, then far. Tests add bodies above the walls, clear of that ray. Several change
// a layer or position and query again without a step between, so the order of Step calls and edits
// is part of what they check.
class QueriesTest : public PhysicsTest {
 public:
  void SetUp() override {
    PhysicsTest::SetUp();
    near = Wall("near", 2, 3);
    far = Wall("far", 5, 0);
    sensor = Wall("sensor", 1, 0);
    sensor->SetIsTrigger(true);
  }
  // The box is 0.2 thick along x, so its front face lies 0.1 before its centre: walls at x = 1, 2
  // and 5 are met at 0.9, 1.9 and 4.9.
  BoxCollider* Wall(const char* name, float x, int layer) {
    GameObject* go = Object(name, {x, 0, 0});
    go->layer = layer;
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({0.2f, 2, 2});
    return box;
  }
  BoxCollider *near = nullptr, *far = nullptr, *sensor = nullptr;
};

TEST_F(QueriesTest, RaycastFindsTheFirstHitThatTheMaskAndTriggerRuleAllow) {
  struct Case {
    const char* what;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    // A pointer to member lets a row name a wall by its field; this->* turns it into the collider
    // that SetUp stored.
    BoxCollider* QueriesTest::*expected;
    float distance;
  };
  const Case cases[] = {
      {"triggers hit by default", kAllLayers, QueryTriggerInteraction::UseGlobal, &QueriesTest::sensor, 0.9f},
      {"triggers ignored on request", kAllLayers, QueryTriggerInteraction::Ignore, &QueriesTest::near, 1.9f},
      {"layer 3 masked out", ~(1u << 3), QueryTriggerInteraction::Ignore, &QueriesTest::far, 4.9f},
      {"only layer 3", 1u << 3, QueryTriggerInteraction::Collide, &QueriesTest::near, 1.9f},
  };
  for (const Case& c : cases) {
    auto hit = physics.Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, c.mask, c.triggers);
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->collider, this->*c.expected) << c.what;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
    // The ray enters by the face turned towards the origin, so the normal points back along -x.
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f) << c.what;
    // Starting at the origin with a unit direction along x, the hit's x equals its distance.
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f) << c.what;
  }
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 0.5f)) << "too short to reach anything";
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {-1, 0, 0}, 100.0f)) << "nothing behind";
  // Three, because the trigger is counted under the default trigger rule along with both solid
  // walls.
  EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f, kAllLayers).size(), 3u);
}

TEST_F(QueriesTest, RaycastReportsTheBodyOfAPartAndOverlapSphereFindsColliders) {
  Rigidbody* rb = Box("body", {0, 5, 0}, {1, 1, 1});
  rb->SetUseGravity(false);
  GameObject* part = Object("part", {0, 6, 0}, &rb->transform());
  auto* partBox = part->AddComponent<BoxCollider>();
  partBox->SetSize({0.5f, 0.5f, 0.5f});
  // The part's top is at 6.25 and the body's own box ends at 5.5, so coming from above the part is
  // met first, yet the hit must name the parent's Rigidbody.
  auto hit = physics.Raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, partBox);
  EXPECT_EQ(hit->rigidbody, rb);
  // The sphere spans x from 0.8 to 2.2, reaching the sensor (0.9 to 1.1) and near (1.9 to 2.1) but
  // not far, which starts at 4.9.
  auto found = physics.OverlapSphere({1.5f, 0, 0}, 0.7f);
  EXPECT_EQ(found.size(), 2u) << "the sensor and the near wall";
  found = physics.OverlapSphere({1.5f, 0, 0}, 0.7f, kAllLayers, QueryTriggerInteraction::Ignore);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], near);
  EXPECT_TRUE(physics.OverlapSphere({1.5f, 0, 0}, 0.7f, 1u << 5).empty());
}

TEST_F(QueriesTest, QueriesSeeALayerChangeBeforeTheNextStep) {
  near->gameObject().layer = 4;
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, 1u << 3)) << "the wall left layer 3";
  auto hit = physics.Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, 1u << 4);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near);
  // Spanning x from 1.7 to 2.3, this sphere touches near alone, so the count depends just on its
  // layer.
  EXPECT_TRUE(physics.OverlapSphere({2, 0, 0}, 0.3f, 1u << 3).empty());
  EXPECT_EQ(physics.OverlapSphere({2, 0, 0}, 0.3f, 1u << 4).size(), 1u);

  // A body's solid parts are on the layer of the body's object, whatever their own objects say.
  Rigidbody* rb = Box("body", {0, 5, 0}, {1, 1, 1});
  rb->SetUseGravity(false);
  GameObject* part = Object("part", {0, 6, 0}, &rb->transform());
  part->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  // Steps with both objects on their first layers, so the changes below reach a body that has
  // already been simulated.
  Step();
  rb->gameObject().layer = 6;
  part->layer = 7;
  EXPECT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, 1u << 6));
  EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, 1u << 7));
}

// Queries between a teleport and the next step: each body is found where it was put, by the first
// query that can reach it and by later ones, and no longer where it was.
TEST_F(QueriesTest, QueriesFindTeleportedBodiesWhereTheyWerePut) {
  Rigidbody* a = Box("a", {0, 10, 0}, {0.5f, 0.5f, 0.5f});
  Rigidbody* b = Box("b", {3, 10, 0}, {0.5f, 0.5f, 0.5f});
  for (Rigidbody* rb : {a, b}) rb->SetUseGravity(false);
  Step();
  a->transform().SetPosition({0, 20, 0});
  b->transform().SetPosition({3, 20, 0});
  // Two units is short enough to tell the places apart: from y = 21 the ray ends at 19, well above
  // the old place at 10.
  auto down = [&](float x, float y) { return physics.Raycast({x, y, 0}, {0, -1, 0}, 2.0f); };
  auto hit = down(0, 21);
  ASSERT_TRUE(hit) << "the query near a";
  EXPECT_EQ(hit->rigidbody, a);
  EXPECT_FALSE(down(0, 11)) << "a has left";
  // Must come before the overlap at b's new place, or that query could be what brings b up to
  // date.
  EXPECT_FALSE(down(3, 11)) << "b has left, though no query went near its new place yet";
  EXPECT_EQ(physics.OverlapSphere({3, 20, 0}, 0.1f).size(), 1u) << "b, found by the first query near it";
  a->transform().SetPosition({0, 30, 0});
  EXPECT_FALSE(down(0, 21)) << "moved again before any step";
  EXPECT_TRUE(down(0, 31));
}

// RaycastAny answers exactly whether Raycast finds something, for rays that meet only resting walls,
// only moving bodies, only a body teleported since the last step, a trigger, or nothing.
TEST_F(QueriesTest, RaycastAnyAgreesWithRaycastWhateverTheRayMeets) {
  Rigidbody* moving = Box("moving", {0, 4, 0}, {0.5f, 0.5f, 0.5f});
  moving->SetUseGravity(false);
  moving->gameObject().layer = 5;
  Rigidbody* teleported = Box("teleported", {0, 8, 0}, {0.5f, 0.5f, 0.5f});
  teleported->SetUseGravity(false);
  Step(4);  // the walls come to rest in the broadphase
  moving->SetVelocity({0, 0, 1});
  Step();
  // No step may follow this, or the body would no longer count as teleported since the last one.
  teleported->transform().SetPosition({-3, 8, 0});
  struct Case {
    const char* what;
    Vector3 from, direction;
    float length;
    uint32_t mask;
    QueryTriggerInteraction triggers;
  };
  // The downward rays are 4 long so that each can meet one body at most: from y = 10 they end at
  // 6, above the moving box, whose top is at 4.25.
  const Vector3 right{1, 0, 0}, down{0, -1, 0};
  const Case cases[] = {
      {"resting walls", {0, 0, 0}, right, 100, kAllLayers, QueryTriggerInteraction::Ignore},
      {"resting trigger only", {0, 0, 0}, right, 1.5f, kAllLayers, QueryTriggerInteraction::UseGlobal},
      {"trigger ignored, too short for the wall", {0, 0, 0}, right, 1.5f, kAllLayers, QueryTriggerInteraction::Ignore},
      {"walls masked out", {0, 0, 0}, right, 100, 1u << 9, QueryTriggerInteraction::Collide},
      {"moving body", {0, 6, moving->transform().position().z}, down, 4, kAllLayers, QueryTriggerInteraction::Ignore},
      {"moving body masked out", {0, 6, moving->transform().position().z}, down, 4, ~(1u << 5),
       QueryTriggerInteraction::Ignore},
      {"where the moving body was", {0, 6, -0.6f}, down, 4, kAllLayers, QueryTriggerInteraction::Ignore},
      {"teleported body where it is", {-3, 10, 0}, down, 4, kAllLayers, QueryTriggerInteraction::Ignore},
      {"teleported body where it was", {0, 10, 0}, down, 4, kAllLayers, QueryTriggerInteraction::Ignore},
      {"nothing behind", {0, 0, 0}, {-1, 0, 0}, 100, kAllLayers, QueryTriggerInteraction::Collide},
      {"zero length", {0, 0, 0}, right, 0, kAllLayers, QueryTriggerInteraction::Collide},
  };
  int yes = 0;
  for (const Case& c : cases) {
    bool closest = physics.Raycast(c.from, c.direction, c.length, c.mask, c.triggers).has_value();
    EXPECT_EQ(physics.RaycastAny(c.from, c.direction, c.length, c.mask, c.triggers), closest) << c.what;
    yes += closest;
  }
  // Guards against a table where both calls give one constant answer. The four hits are the
  // resting walls, the resting trigger, the moving body and the teleported body at its new place.
  EXPECT_EQ(yes, 4) << "the cases meet something and nothing alike";
}

}  // namespace
}  // namespace engine::testing
