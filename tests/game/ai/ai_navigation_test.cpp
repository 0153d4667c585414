// The brain's agent on a real navigation mesh: where it is sent, how fast, what the fighter is handed,
// how it keeps beside its fighter, and what happens when they leave the mesh.

#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_mesh_walkable.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/physics/physics.hpp"

#include <algorithm>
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

/// Degrees between the horizontal directions of two vectors.
float AngleBetween(Vector3 a, Vector3 b) {
  a.y = b.y = 0;
  return Vector3::Angle(a, b);
}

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
  Vector3 hunter{0, 0, -6};
  EXPECT_LT(AngleBetween(agent->destination() - hunter, Vector3{0, 0, 6} - hunter), 1.0f) << "sent towards the target";
  EXPECT_LT(AngleBetween(agent->transform().forward(), Vector3{0, 0, 1}), 1.0f) << "and facing it";
  Frames(60);
  EXPECT_LT(Vector3::Distance(driver->plc->pos, agent->transform().position()), oneFrame);
  EXPECT_LT(Vector3::Distance(agent->transform().position(), hunter), 0.3f + oneFrame)
      << "the agent keeps beside its fighter, who does the walking";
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
      {false, true, false, -1, -1, false},   // down: the agent waits at the fighter
      {false, false, true, 0.6f, 1.0f, true},  // turning on the spot: still towards where it turns to
  };
  Transform* goal = WanderPoint("Goal", {6, 0, 6});
  Frames(2);  // the mesh is baked and the agent placed on it
  const Vector3 from{-4, 0, -4};
  for (const Case& c : cases) {
    driver->plc->transform().SetPosition(from);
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
    if (c.towardsTarget) {
      EXPECT_LT(AngleBetween(agent->destination() - from, Vector3{6, 0, 6} - from), 1.0f)
          << c.kaldiririyor << c.dustu << c.donuyor;
    } else {
      EXPECT_LT(Vector3::Distance(agent->destination(), from), 0.3f) << c.kaldiririyor << c.dustu << c.donuyor;
    }
  }
}

TEST_F(Navigation, AnAgentStraysOnlyWithItsFighterOffTheMeshAndThenStopsSteering) {
  Frames(2);
  ASSERT_EQ(driver->plc->currentTarget.get(), &victim->transform());
  agent->transform().SetPosition({60, 0, 60});
  Frames(1);
  EXPECT_TRUE(agent->isOnNavMesh()) << "an agent that strays is put back beside its fighter";
  EXPECT_LT(Vector3::Distance(agent->transform().position(), {0, 0, -6}), 0.3f);

  // The fighter itself far off the arena: there is no mesh near it to put the agent on.
  driver->plc->transform().SetPosition({60, 0, 60});
  agent->transform().SetPosition({60, 0, 60});
  Frames(1);
  ASSERT_FALSE(agent->isOnNavMesh());
  Vector3 plannedTo = agent->destination();
  Vector3 handedPos = driver->plc->pos;
  Transform* elsewhere = WanderPoint("Elsewhere", {-8, 0, 8});
  driver->canDoSelection = false;
  driver->currentTarget = elsewhere;
  Frames(30);
  EXPECT_EQ(driver->plc->currentTarget.get(), &victim->transform()) << "the fighter keeps its last target";
  EXPECT_EQ(driver->plc->pos, handedPos);
  EXPECT_LT(Vector3::Distance(agent->destination(), plannedTo), 1e-4f) << "no new destination off the mesh";

  driver->plc->transform().SetPosition({0, 0, 0});
  Frames(2);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(driver->plc->currentTarget.get(), elsewhere) << "back on the mesh it steers again";
}

TEST_F(Navigation, AWalkerSteeredByTheBrainKeepsOffTheLastMetreAndTurnsBackFromTheEdge) {
  // The floor runs from -10 to 10 either way. A stand-in for the fighter walks at a fighter's pace
  // straight for where the agent is sent, turning at once; wherever its target lies, past the edge or
  // beyond a corner, it must keep a metre of floor on every side, or regain it at once.
  struct Case {
    const char* what;
    Vector3 start, target;
    bool reachable;  // within a metre and a half, clear of the last metre
  };
  const Case cases[] = {
      {"target past the edge ahead", {0, 0, 5}, {0, 0, 30}, false},
      {"target beyond a corner", {5, 0, 5}, {30, 0, 30}, false},
      {"starting in the last metre, target along the edge", {0, 0, 9.5f}, {9.5f, 0, 9.5f}, false},
      {"target on the far side of the floor", {-8, 0, -8}, {7, 0, 7}, true},
  };
  constexpr float kPace = 4.3f, kFrame = 1.0f / 60.0f, kRegain = 0.5f;
  Frames(2);
  for (const Case& c : cases) {
    Vector3 at = c.start;
    driver->plc->transform().SetPosition(at);
    driver->canDoSelection = false;
    driver->currentTarget = WanderPoint(c.what, c.target);
    float worstMargin = 10, nearest = 1e9f;
    for (int frame = 0; frame < 300; ++frame) {
      Frames(1);
      Vector3 step = agent->destination() - at;
      step.y = 0;
      if (step.magnitude() > 1e-3f) at = at + step.normalized() * std::min(kPace * kFrame, step.magnitude());
      driver->plc->transform().SetPosition(at);
      float margin = 10 - std::max(std::fabs(at.x), std::fabs(at.z));
      if (frame * kFrame > kRegain) worstMargin = std::min(worstMargin, margin);
      nearest = std::min(nearest, Vector3::Distance(at, c.target));
    }
    EXPECT_GE(worstMargin, 0.95f) << c.what;
    if (c.reachable) {
      EXPECT_LT(nearest, 1.5f) << c.what << ": it gets there";
    }
  }
}

/// A 24 m square with an 8 m hole in the middle, as four slabs.
class HoledNavigation : public Arena {
 protected:
  AIController* driver = nullptr;
  NavMeshAgent* agent = nullptr;

  void SetUp() override {
    Arena::SetUp();
    struct Slab {
      Vector3 at, size;
    } slabs[] = {{{0, -0.5f, 8}, {24, 1, 8}}, {{0, -0.5f, -8}, {24, 1, 8}},
                 {{8, -0.5f, 0}, {8, 1, 8}}, {{-8, -0.5f, 0}, {8, 1, 8}}};
    GameObject* ground = world.CreateObject("ground");
    ground->AddComponent<NavMeshWalkable>();
    for (auto& s : slabs) {
      GameObject* slab = world.CreateObject("slab", &ground->transform());
      slab->transform().SetPosition(s.at);
      slab->AddComponent<BoxCollider>()->SetSize(s.size);
    }
    world.service<NavigationWorld>();
    driver = Driver("Hunter", {-9, 0, 0});
    GameObject* agentObject = world.CreateObject("Agent");
    agentObject->transform().SetPosition({-9, 0, 0});
    agent = agentObject->AddComponent<NavMeshAgent>();
    driver->agent = agent;
  }
  /// Floor left between a point and the nearest edge, the hole's included (round its corners).
  static float Margin(Vector3 p) {
    float outer = 12 - std::max(std::fabs(p.x), std::fabs(p.z));
    float dx = std::max(std::fabs(p.x) - 4, 0.0f), dz = std::max(std::fabs(p.z) - 4, 0.0f);
    return std::min(outer, std::sqrt(dx * dx + dz * dz));
  }
};

TEST_F(HoledNavigation, AWalkerGoesRoundAHoleAMetreClearOfIt) {
  constexpr float kPace = 4.3f, kFrame = 1.0f / 60.0f;
  Frames(2);
  Vector3 at{-9, 0, 0};
  driver->plc->transform().SetPosition(at);
  driver->canDoSelection = false;
  driver->currentTarget = WanderPoint("FarSide", {9, 0, 0});
  float worstMargin = 10, nearest = 1e9f;
  for (int frame = 0; frame < 400; ++frame) {
    Frames(1);
    Vector3 step = agent->destination() - at;
    step.y = 0;
    if (step.magnitude() > 1e-3f) at = at + step.normalized() * std::min(kPace * kFrame, step.magnitude());
    driver->plc->transform().SetPosition(at);
    worstMargin = std::min(worstMargin, Margin(at));
    nearest = std::min(nearest, Vector3::Distance(at, {9, 0, 0}));
  }
  // The rule looks at the floor every half metre, so round a corner of the hole it may cut a tenth.
  EXPECT_GE(worstMargin, 0.85f);
  EXPECT_LT(nearest, 1.5f) << "it gets round";
}

TEST_F(Navigation, ACarrierRunsOutFromItsThrowPointAndNeverWalksOffWithItsVictim) {
  GameObject* pointObject = world.CreateObject("ThrowPoint");
  pointObject->transform().SetPosition({0, 0, 3});  // faces +z, the edge 7 m on
  pointObject->AddComponent<ThrowPoint>();
  victim->suanBeniTutan = driver->plc;
  struct Case {
    const char* what;
    Vector3 fighter;
    bool armed, started;
    Vector3 expected;
    float within;
  };
  const Case cases[] = {
      // Onto the point's line, 2.5 m on: from a metre beside the point towards (0, 5.5).
      {"at its point, the throw armed: out along the point's line", {1, 0, 3}, true, false, {-1, 0, 2.5f}, 5},
      {"at its point, not armed yet: stays about the point", {1, 0, 3}, false, false, {-1, 0, 0}, 25},
      {"near the edge with the throw under way: on out", {0, 0, 8}, true, true, {0, 0, 1}, 25},
      {"near the edge and no throw yet: gives the run up", {0, 0, 8}, true, false, {0, 0, -1}, 25},
  };
  Frames(2);
  for (const Case& c : cases) {
    driver->plc->transform().SetPosition(c.fighter);
    driver->plc->kaldiririyor = driver->plc->kollarhavada = true;
    driver->canDoSelection = false;
    driver->currentTarget = &pointObject->transform();
    // Out of the run first, then onto it from the point where the throw is armed.
    driver->plc->firlatici_kontrol = false;
    victim->suanBeniTutan = nullptr;
    Frames(1);
    victim->suanBeniTutan = driver->plc;
    if (c.started) {
      driver->plc->transform().SetPosition({0, 0, 3});
      driver->plc->firlatici_kontrol = true;
      Frames(1);
      driver->plc->transform().SetPosition(c.fighter);
    }
    driver->plc->firlatici_kontrol = c.armed && !c.started;
    Frames(1);
    EXPECT_LT(AngleBetween(agent->destination() - c.fighter, c.expected), c.within) << c.what;
  }
}

}  // namespace
}  // namespace ai_test
