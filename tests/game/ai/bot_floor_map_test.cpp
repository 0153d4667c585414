// The bot's floor map stands in for a ray cast straight down at every spot it is asked about: it must
// give the answer the physics would, for every kind of floor-layer shape, while only asking the physics
// where a box's own extents do not settle it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/world.hpp"
#include "game/bot/FloorMap.hpp"
#include "support/floor_slabs.hpp"

namespace {

using namespace engine;
using brawl::bot::FloorMap;
using brawl::bot::FloorProbe;

constexpr FloorProbe kProbe{1u << 0, 4.0f, 12.0f};

class BotFloorMap : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    ProjectSettings::Get().ResetToDefaults();
    // Floors the levels are built from, and shapes the map cannot settle by itself.
    Slab("plain", {0, -0.5f, 0}, {8, 1, 6});
    Slab("quarter turned", {9.05f, -0.5f, 0.35f}, {3, 1, 5})->transform().SetEulerAngles({0, 90, 0});
    Slab("diamond", {-9, -0.5f, 0}, {4, 1, 4})->transform().SetEulerAngles({0, 45, 0});
    Slab("pit", {0, -6, 7}, {4, 1, 4});
    Slab("too deep", {0, -10, -7}, {4, 1, 4});
    Slab("towering", {6, 3, -7}, {3, 6, 3});
    Slab("overhead", {-6, 6, -7}, {3, 1, 3});
    Slab("other layer", {-6, -0.5f, 7}, {3, 1, 3})->gameObject().layer = 3;
    Slab("trigger", {6, -0.5f, 7}, {3, 1, 3})->SetIsTrigger(true);
    GameObject* ball = world.CreateObject("ball");
    ball->transform().SetPosition({0, -1, -4});
    ball->AddComponent<SphereCollider>()->SetRadius(1.3f);
    world.FixedStepOnce();
  }
  void TearDown() override { ProjectSettings::Get().ResetToDefaults(); }

  BoxCollider* Slab(const char* name, Vector3 at, Vector3 size) { return brawl::testing::AddSlab(world, name, at, size); }
  bool RayHitsFloor(float x, float z) {
    return physics
        .Raycast({x, kProbe.probeTop, z}, {0, -1, 0}, kProbe.probeDepth, kProbe.floorLayers,
                 QueryTriggerInteraction::Ignore)
        .has_value();
  }

  World world;
  PhysicsWorld& physics = world.service<PhysicsWorld>();
};

TEST_F(BotFloorMap, AgreesWithARayDownAtEveryGridPoint) {
  FloorMap map(world, kProbe);
  int disagreements = 0, floors = 0;
  std::string first;
  for (int iz = -110; iz <= 110; ++iz)
    for (int ix = -140; ix <= 140; ++ix) {
      float x = ix * FloorMap::kCell, z = iz * FloorMap::kCell;
      bool ray = RayHitsFloor(x, z);
      floors += ray;
      // Asked off the grid point, as the bot does: the nearest point answers.
      if (map.FloorBelow({x + 0.04f, 1.0f, z - 0.04f}) == ray) continue;
      if (++disagreements == 1) first = std::to_string(x) + "," + std::to_string(z) + (ray ? " floor" : " open");
    }
  EXPECT_EQ(disagreements, 0) << "first at " << first;
  EXPECT_GT(floors, 7000) << "the fixture's floors are there";
}

TEST_F(BotFloorMap, AsksThePhysicsOnlyWhereABoxDoesNotSettleIt) {
  FloorMap map(world, kProbe);
  for (float z = -2.9f; z < 2.9f; z += 0.05f)
    for (float x = -3.9f; x < 3.9f; x += 0.05f) ASSERT_TRUE(map.FloorBelow({x, 0, z}));
  EXPECT_EQ(map.raysCast(), 0) << "inside a level-aligned box";
  EXPECT_FALSE(map.FloorBelow({30, 0, 30}));
  EXPECT_FALSE(map.FloorBelow({-30, 0, -30}));
  EXPECT_EQ(map.raysCast(), 0) << "away from every floor";
  EXPECT_TRUE(map.FloorBelow({-9, 0, 2.7f})) << "a corner of the turned diamond";
  EXPECT_FALSE(map.FloorBelow({-7.2f, 0, 1.8f})) << "its bounds, but off the diamond";
  EXPECT_EQ(map.raysCast(), 2);
}

TEST_F(BotFloorMap, MovingBodiesAreNotFloor) {
  // A body on the floor layer (a crate, a fighter) may move away, so it is never mapped as floor.
  Rigidbody* crate = Slab("crate", {0, -0.5f, 12}, {3, 1, 3})->gameObject().AddComponent<Rigidbody>();
  crate->SetIsKinematic(true);
  world.FixedStepOnce();
  ASSERT_TRUE(RayHitsFloor(0, 12));
  EXPECT_FALSE(FloorMap(world, kProbe).FloorBelow({0, 0, 12}));
}

}  // namespace
