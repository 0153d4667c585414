// The brain's agent on a real navigation mesh: where it is sent, how fast, what the fighter is handed,
// and what happens when the agent leaves the mesh.

#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_mesh_walkable.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/physics/physics.hpp"
#include "tests/game/ai/ai_fixture.hpp"

namespace ai_test {
namespace {

class Navigation : public Arena {
 protected:
  AIController* driver = nullptr;
  NavMeshAgent* agent = nullptr;
  PlayerController_A* victim = nullptr;

  void SetUp() override {
    Arena::SetUp();
    GameObject* ground = world.CreateObject("ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    ground->AddComponent<NavMeshWalkable>();
    world.service<NavigationWorld>();
    victim = Fighter("Victim", true, {0, 0, 6});
    gm->allPlayers = {victim};
    driver = Driver("Hunter", {0, 0, -6});
    GameObject* agentObject = world.CreateObject("Agent");
    agentObject->transform().SetPosition({0, 0, -6});
    agent = agentObject->AddComponent<NavMeshAgent>();
    driver->agent = agent;
    driver->dovusmeSpeed = 2.5f;
  }
};

TEST_F(Navigation, TheFighterIsHandedTheAgentItsPositionAndTheTarget) {
  driver->gameObject().SetActive(false);
  driver->gameObject().SetActive(true);  // enabling hands the agent over
  driver->CancelInvoke();
  EXPECT_EQ(driver->plc->agent.get(), &agent->transform());
  Frames(2);
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(driver->plc->currentTarget.get(), &victim->transform());
  // The crowd moves after the frame's updates, so the fighter sees where the agent stood this frame.
  const float oneFrame = 0.6f / 60.0f + 1e-3f;
  EXPECT_LT(Vector3::Distance(driver->plc->pos, agent->transform().position()), oneFrame);
  EXPECT_LT(Vector3::Distance(agent->destination(), {0, 0, 6}), 0.3f);
  Frames(60);
  EXPECT_LT(Vector3::Distance(driver->plc->pos, agent->transform().position()), oneFrame);
  EXPECT_GT(agent->transform().position().z, -6.0f + 0.3f) << "the agent walks towards the target";
}

TEST_F(Navigation, AgentSpeedAndGoalFollowTheFightersState) {
  struct Case {
    bool kaldiririyor, dustu, donuyor;
    float speed, factor;
    bool towardsTarget;
  };
  const Case cases[] = {
      {false, false, false, 0.6f, 1.0f, true},
      {true, false, false, 2.5f, 2.5f, true},
      {false, true, false, -1, -1, false},  // down: the agent waits at the fighter
      {false, false, true, -1, -1, false},  // turning on the spot: likewise
  };
  Transform* goal = WanderPoint("Goal", {6, 0, 6});
  Frames(2);  // the mesh is baked and the agent placed on it
  for (const Case& c : cases) {
    driver->plc->transform().SetPosition({-4, 0, -4});
    driver->plc->kaldiririyor = c.kaldiririyor;
    driver->plc->dustu = c.dustu;
    driver->plc->donuyor = c.donuyor;
    driver->canDoSelection = false;  // keep the goal fixed
    driver->currentTarget = goal;
    agent->speed = c.speed < 0 ? -1.0f : 99.0f;
    driver->temp_speed = c.factor < 0 ? -1.0f : 99.0f;
    Frames(1);
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_FLOAT_EQ(agent->speed, c.speed);
    EXPECT_FLOAT_EQ(driver->temp_speed, c.factor);
    Vector3 expected = c.towardsTarget ? Vector3{6, 0, 6} : Vector3{-4, 0, -4};
    EXPECT_LT(Vector3::Distance(agent->destination(), expected), 0.3f)
        << c.kaldiririyor << c.dustu << c.donuyor;
  }
}

TEST_F(Navigation, AnAgentOffTheMeshStopsSteeringAndTheFighterKeepsItsLastTarget) {
  Frames(2);
  ASSERT_EQ(driver->plc->currentTarget.get(), &victim->transform());
  Vector3 plannedTo = agent->destination();
  agent->transform().SetPosition({60, 0, 60});
  Frames(1);
  ASSERT_FALSE(agent->isOnNavMesh());
  Vector3 handedPos = driver->plc->pos;

  Transform* elsewhere = WanderPoint("Elsewhere", {-8, 0, 8});
  driver->canDoSelection = false;
  driver->currentTarget = elsewhere;
  Frames(30);
  EXPECT_EQ(driver->plc->currentTarget.get(), &victim->transform()) << "the fighter keeps its last target";
  EXPECT_EQ(driver->plc->pos, handedPos);
  EXPECT_LT(Vector3::Distance(agent->destination(), plannedTo), 1e-4f) << "no new destination off the mesh";

  ASSERT_TRUE(agent->Warp({0, 0, 0}));
  Frames(2);
  EXPECT_EQ(driver->plc->currentTarget.get(), elsewhere) << "back on the mesh it steers again";
}

}  // namespace
}  // namespace ai_test
