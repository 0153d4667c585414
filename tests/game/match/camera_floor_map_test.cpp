// The camera's floor map stands in for the physics when the chase shot measures how much of its screen
// shows no floor: a ray through the screen must meet the map where it meets a collider, for every
// kind of shape the levels hold (boxes turned about the vertical, tilted, a pit below the floor, a
// post above it, shapes other than boxes), and only where a fixed floor is.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/world.hpp"
#include "game/match/Kamera_A_floor.hpp"
#include "support/floor_slabs.hpp"

namespace {

using namespace engine;

class CameraFloor : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    ProjectSettings::Get().ResetToDefaults();
    Slab("plain", {0, -0.5f, 0}, {8, 1, 6});
    Slab("ring piece", {7.4f, -0.5f, 2.3f}, {1.45f, 1, 9})->transform().SetEulerAngles({0, 22.5f, 0});
    Slab("ramp", {-8, 0, 0}, {4, 1, 6})->transform().SetEulerAngles({20, 30, 0});
    Slab("pit", {0, -6, 8}, {4, 1, 4});
    Slab("post", {2, 1, -1}, {0.5f, 3, 0.5f});
    Slab("other layer", {-6, -0.5f, 8}, {3, 1, 3})->gameObject().layer = 3;
    Slab("trigger", {6, -0.5f, 8}, {3, 1, 3})->SetIsTrigger(true);
    Slab("kinematic slat", {0, -0.5f, -6}, {6, 1, 2})->gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* ball = world.CreateObject("ball");
    ball->transform().SetPosition({-2, 0, 5});
    ball->AddComponent<SphereCollider>()->SetRadius(1.3f);
    world.FixedStepOnce();
  }
  void TearDown() override { ProjectSettings::Get().ResetToDefaults(); }

  BoxCollider* Slab(const char* name, Vector3 at, Vector3 size) { return brawl::testing::AddSlab(world, name, at, size); }
  bool RayMeets(Vector3 from, Vector3 direction) {
    return physics.Raycast(from, direction, kReach, 1u, QueryTriggerInteraction::Ignore).has_value();
  }

  static constexpr float kReach = 200.0f;
  World world;
  PhysicsWorld& physics = world.service<PhysicsWorld>();
};

// Rays as the chase camera casts them: from high above and behind, down at the angles of its screen,
// fanned out over every heading. Near an edge the map may differ by up to half a cell, so a ray that
// disagrees must land within that of an edge: the physics' answer changes when it is nudged.
TEST_F(CameraFloor, MeetsTheFloorWhereTheRayThroughThePhysicsDoes) {
  CameraFloorMap map(world, 1u);
  int rays = 0, hits = 0, near = 0;
  std::string far;
  for (float heading = 0; heading < 360; heading += 7.5f)
    for (float pitch : {20.0f, 35.0f, 52.0f, 70.0f, 88.0f})
      for (float back : {6.0f, 14.0f, 24.0f}) {
        const Quaternion look = Quaternion::Euler(pitch, heading, 0);
        const Vector3 dir = look * Vector3::forward();
        const Vector3 from = Vector3{0, 0.5f, 1} - dir * back;
        const bool ray = RayMeets(from, dir), mapped = map.Meets(from, dir, kReach);
        ++rays;
        hits += ray;
        if (ray == mapped) continue;
        // Off by less than a cell: a ray shifted a cell one way or another gives the map's answer.
        const Vector3 side = look * Vector3::right() * CameraFloorMap::kCell;
        const Vector3 up = look * Vector3::up() * CameraFloorMap::kCell;
        bool edge = false;
        for (Vector3 nudge : {side, side * -1.0f, up, up * -1.0f}) edge = edge || RayMeets(from + nudge, dir) == mapped;
        if (edge) ++near;
        else if (far.empty()) far = "heading " + std::to_string(heading) + " pitch " + std::to_string(pitch) + " back " + std::to_string(back);
      }
  EXPECT_TRUE(far.empty()) << "a disagreement away from any edge: " << far;
  EXPECT_LT(near * 20, rays) << "edges are few of the rays";
  EXPECT_GT(hits * 3, rays) << "the fixture's floors are in the rays' way";
}

TEST_F(CameraFloor, HoldsFixedFloorsAndNothingElse) {
  CameraFloorMap map(world, 1u);
  struct Spot {
    const char* what;
    float x, z;
    bool floor;
    float bottom, top;
  };
  const Spot spots[] = {
      {"plain", 1.1f, 0.6f, true, -1.0f, 0.0f},
      {"a post on the plain", 2.0f, -1.0f, true, -1.0f, 2.5f},
      {"the turned ring piece", 7.4f, 2.3f, true, -1.0f, 0.0f},
      {"the pit below the floor", 0.1f, 8.1f, true, -6.5f, -5.5f},
      {"a kinematic slat", 1.1f, -6.1f, true, -1.0f, 0.0f},
      {"the sphere's top", -2.1f, 5.1f, true, -1.3f, 1.3f},
      {"another layer", -6.1f, 8.1f, false, 0, 0},
      {"a trigger", 6.1f, 8.1f, false, 0, 0},
      {"open", 4.6f, -3.6f, false, 0, 0},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.what);
    float bottom = 0, top = 0;
    ASSERT_EQ(map.SpanAt(s.x, s.z, bottom, top), s.floor);
    if (!s.floor) continue;
    EXPECT_NEAR(bottom, s.bottom, 0.05f);
    EXPECT_NEAR(top, s.top, 0.05f);
  }
  // The tilted ramp: its top rises along its own slope, as a ray straight down finds it.
  for (float x : {-9.0f, -8.0f, -7.0f}) {
    float bottom = 0, top = 0;
    ASSERT_TRUE(map.SpanAt(x, 0.6f, bottom, top));
    auto hit = physics.Raycast({x, 10, 0.6f}, Vector3::down(), 20, 1u, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit.has_value());
    const float cellCentreX = (std::floor(x / CameraFloorMap::kCell) + 0.5f) * CameraFloorMap::kCell;
    auto centre = physics.Raycast({cellCentreX, 10, (std::floor(0.6f / CameraFloorMap::kCell) + 0.5f) * CameraFloorMap::kCell},
                                  Vector3::down(), 20, 1u, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(top, centre->point.y, 0.01f) << "at x " << x;
  }
}

TEST_F(CameraFloor, BodiesThePhysicsMovesAreNotFloor) {
  GameObject* crate = world.CreateObject("crate");
  crate->transform().SetPosition({0, -0.5f, 14});
  crate->AddComponent<BoxCollider>()->SetSize({3, 1, 3});
  crate->AddComponent<Rigidbody>();
  world.FixedStepOnce();
  ASSERT_TRUE(RayMeets({0, 5, 14}, Vector3::down()));
  CameraFloorMap map(world, 1u);
  float bottom = 0, top = 0;
  EXPECT_FALSE(map.SpanAt(0, 14, bottom, top));
  EXPECT_FALSE(map.Meets({0, 5, 14}, Vector3::down(), kReach));
  EXPECT_TRUE(map.Meets({0, 5, 0}, Vector3::down(), kReach)) << "the plain below";
  EXPECT_FALSE(map.Meets({0, 5, 0}, Vector3::down(), 4.0f)) << "out of reach";
  EXPECT_FALSE(map.Meets({0, 5, 0}, Vector3::up(), kReach)) << "looking away";
}

TEST_F(CameraFloor, AnEmptyWorldHasNoFloor) {
  World empty;
  CameraFloorMap map(empty, 1u);
  EXPECT_TRUE(map.empty());
  EXPECT_FALSE(map.Meets({0, 5, 0}, Vector3::down(), kReach));
}

}  // namespace
