// Baking from walkable static colliders and agents moving through the crowd.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_mesh_carve.hpp"
#include "engine/nav/nav_mesh_walkable.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

class NavigationTest : public ::testing::Test {
 public:
  void SetUp() override {
    Time::Reset();
    // A 20 x 20 m arena whose top is y = 0, and a wall 8 m wide across the middle.
    GameObject* ground = world.CreateObject("ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    ground->AddComponent<NavMeshWalkable>();
    GameObject* wall = world.CreateObject("wall");
    wall->transform().SetPosition({0, 1, 0});
    wall->AddComponent<BoxCollider>()->SetSize({8, 2, 1});
  }
  NavMeshAgent* Agent(Vector3 at) {
    GameObject* go = world.CreateObject("agent");
    go->transform().SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
  }
  /// Runs frames of 1/60 s until `done` or the time is up; returns the seconds used.
  template <typename F> float RunUntil(F done, float seconds) {
    int frames = 0;
    while (!done() && frames < seconds * 60) {
      world.Frame(1.0f / 60.0f);
      ++frames;
    }
    return frames / 60.0f;
  }
  World world;
  NavigationWorld& nav = world.service<NavigationWorld>();
};

TEST_F(NavigationTest, AgentWalksAroundTheWallToADestinationBehindIt) {
  NavMeshAgent* agent = Agent({0, 0, -5});
  ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
  EXPECT_TRUE(nav.isBaked()) << "baked on first use";
  EXPECT_TRUE(agent->isOnNavMesh());
  float widest = 0;
  RunUntil([&] {
    widest = std::max(widest, std::fabs(agent->transform().position().x));
    return Vector3::Distance(agent->transform().position(), {0, 0, 5}) < 0.3f;
  }, 20.0f);
  EXPECT_LT(Vector3::Distance(agent->transform().position(), {0, 0, 5}), 0.3f);
  EXPECT_GT(widest, 4.0f) << "went round the end of the wall, not through it";
  EXPECT_NEAR(agent->pathEndPosition().z, 5.0f, 0.2f);
  EXPECT_LT(agent->remainingDistance(), 0.5f);
  EXPECT_GT(agent->transform().forward().z, 0.5f) << "it turned to face where it walked";
}

TEST_F(NavigationTest, PathEndsAtTheNearestReachablePointAndCornersGoRoundTheWall) {
  auto path = nav.CalculatePath({0, 0, -5}, {0, 0, 5});
  ASSERT_GE(path.size(), 3u);
  bool rounds = false;
  for (Vector3 p : path) rounds = rounds || std::fabs(p.x) > 4.0f;
  EXPECT_TRUE(rounds);
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 0.3f)) << "inside the wall is not walkable";
  auto onGround = nav.SamplePosition({5, 0.5f, 5}, 1.0f);
  ASSERT_TRUE(onGround);
  EXPECT_NEAR(onGround->y, 0.0f, 0.2f);
}

TEST_F(NavigationTest, AgentMovedOffTheMeshReportsItAndComesBackByWarp) {
  NavMeshAgent* agent = Agent({-5, 0, -5});
  world.Frame(1.0f / 60.0f);
  ASSERT_TRUE(agent->isOnNavMesh());
  agent->transform().SetPosition({50, 0, 50});
  world.Frame(1.0f / 60.0f);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  EXPECT_TRUE(agent->Warp({5, 0, -5}));
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({5, 0, 5}));
}

TEST_F(NavigationTest, NothingWalkableMeansNoMesh) {
  World empty;
  auto& n = empty.service<NavigationWorld>();
  GameObject* box = empty.CreateObject("box");
  box->AddComponent<BoxCollider>();
  EXPECT_FALSE(n.Bake());
  EXPECT_FALSE(n.SamplePosition({0, 0, 0}, 5.0f));
}

TEST_F(NavigationTest, DebugLinesOutlineTheMesh) {
  std::vector<DebugLine> lines;
  nav.CollectDebugLines(lines);
  EXPECT_TRUE(lines.empty()) << "nothing before the bake";
  ASSERT_TRUE(nav.Bake());
  nav.CollectDebugLines(lines);
  ASSERT_FALSE(lines.empty());
  for (const DebugLine& l : lines) {
    EXPECT_LE(std::fabs(l.from.x), 10.0f);
    EXPECT_NEAR(l.from.y, 0.0f, 0.3f);
  }
}

// Carved ground is walkable floor with no collider standing on it: a pad on the path's straight line
// between the two wall ends, turned 45 degrees, and held out of the mesh while it is enabled.
TEST_F(NavigationTest, ACarvedBoxLeavesAHolePathsGoRoundUntilItIsSwitchedOff) {
  GameObject* pad = world.CreateObject("pad");
  pad->transform().SetPosition({6, 0, 0});
  pad->transform().SetRotation(Quaternion::Euler(0, 45, 0));
  auto* carve = pad->AddComponent<NavMeshCarve>();
  carve->center = {0, 0.5f, 0};
  carve->size = {2, 1.4f, 2};
  struct Case {
    Vector3 at;
    bool walkable;
  };
  const Case cases[] = {
      {{6, 0, 0}, false},       // the middle
      {{6, 0, 1.3f}, false},    // a corner of the turned box reaches 1.41 along z
      {{7.2f, 0, 1.2f}, true},  // beside its side, outside the turned box and its agents' radius
      {{3, 0, 3}, true},
  };
  // On the mesh: its nearest point lies straight below or above (the mesh's height is only near the floor's).
  auto onMesh = [&](Vector3 at) {
    auto near = nav.SamplePosition(at, 0.4f);
    return near && std::hypot(near->x - at.x, near->z - at.z) < 0.05f;
  };
  ASSERT_TRUE(nav.Bake());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x * 100 + c.at.z);
    EXPECT_EQ(onMesh(c.at), c.walkable);
  }
  auto path = nav.CalculatePath({6, 0, -5}, {6, 0, 5});
  ASSERT_GE(path.size(), 3u) << "bends round the pad";
  for (Vector3 p : path) EXPECT_GT(Vector3::Distance(p, {6, 0, 0}), 1.0f);
  // The outline left out, as steering reads it: the turned box's four corners, 1.41 m from its middle.
  ASSERT_EQ(nav.CarvedOutlines().size(), 1u);
  const std::vector<Vector3>& outline = nav.CarvedOutlines()[0];
  ASSERT_EQ(outline.size(), 4u);
  for (Vector3 corner : outline) EXPECT_NEAR(std::hypot(corner.x - 6, corner.z), std::sqrt(2.0f), 1e-4f);
  pad->SetActive(false);
  EXPECT_FALSE(nav.isBaked()) << "switching the carve off asks for a new bake";
  EXPECT_TRUE(onMesh({6, 0, 0}));
  EXPECT_TRUE(nav.CarvedOutlines().empty()) << "the new bake leaves nothing out";
}

}  // namespace
}  // namespace engine
