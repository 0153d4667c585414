// The bake against hostile geometry: an arena scaled past what any grid can hold is refused with one
// error line instead of stalling for minutes, taking gigabytes or crashing in Recast; and the bake of
// a loaded level runs from the geometry as the load left it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/nav/nav_mesh_walkable.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

GameObject* Ground(World& world, Vector3 scale) {
  GameObject* ground = world.CreateObject("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->transform().SetLocalScale(scale);
  ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
  ground->AddComponent<NavMeshWalkable>();
  return ground;
}

TEST(NavigationBake, AGridBeyondTheLimitIsRefusedWithOneErrorLine) {
  struct Case {
    const char* name;
    Vector3 scale;
  } cases[] = {
      {"a floor scaled past float range (infinite bounds)", {INFINITY, 1, INFINITY}},
      {"a floor scaled 1e6", {1e6f, 1, 1e6f}},
      {"a floor scaled 1e3", {1e3f, 1, 1e3f}},
      {"a floor just over the limit", {15, 1, 15}},  // 300 m square: 2.25 million cells
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    World world;
    auto& nav = world.service<NavigationWorld>();
    Ground(world, c.scale);
    LogCapture log;
    EXPECT_FALSE(nav.Bake());
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 5.0f)) << "the refusal holds for later uses";
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("more than the 2000000 a bake takes"), std::string::npos) << log.Errors()[0];
  }
  Time::Reset();
  World world;
  auto& nav = world.service<NavigationWorld>();
  Ground(world, {13, 1, 13});  // 260 m square: within the limit
  EXPECT_TRUE(nav.Bake());
}

TEST(NavigationBake, ALoadedSceneIsBakedFromTheGeometryItLoadedWith) {
  Time::Reset();
  World world;
  auto& nav = world.service<NavigationWorld>();
  GameObject* ground = Ground(world, {1, 1, 1});
  nav.SceneLoaded(world.activeScene());
  // Moved after the load and before the first use: the bake already has the ground where it was.
  ground->transform().SetPosition({100, -0.5f, 0});
  EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 0.5f));
  EXPECT_FALSE(nav.SamplePosition({100, 0, 0}, 0.5f));
  nav.Invalidate();
  EXPECT_TRUE(nav.SamplePosition({100, 0, 0}, 0.5f)) << "a change made known bakes again where it now is";
}

}  // namespace
}  // namespace engine
