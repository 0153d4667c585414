// The bot plays through the same pointer events as a finger: they reach the player's touch controller,
// which turns, grabs, wakes and throws. A small interface with the touch surface and bare fighter records.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input.hpp"
#include "game/bot/PlayerBot.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/fighter_rules.hpp"

namespace {

using namespace engine;

float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

TEST(BotSteering, DragDirectionTurnsTheFighterToTheYawAsked) {
  for (float yaw : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, -45.0f, -90.0f, -170.0f}) {
    Vector2 from{540, 640};
    Vector2 dir = brawl::bot::DragDirectionFor(yaw);
    float got = fighter_rules::FacingAngle(from, {from.x + 180 * dir.x, from.y + 180 * dir.y});
    EXPECT_LT(AngleGap(got, yaw), 0.01f) << yaw;
    float r = yaw / 57.29578f;
    EXPECT_LT(AngleGap(brawl::bot::YawOf({std::sin(r), 0, std::cos(r)}), yaw), 0.01f) << yaw;
  }
}

class Bot : public ::testing::Test {
 protected:
  World world;
  GameManager_A* gm = nullptr;
  PlayerController_A* me = nullptr;
  PlayerController_A* foe = nullptr;
  // Only in the match when a case puts it there, down and out of the way.
  PlayerController_A* third = nullptr;

  void SetUp() override {
    Time::Reset();
    Log::SetConsole(false);
    Input::SetWindowSize({540, 960});
    auto doc = nlohmann::json::parse(R"({ "objects": [
      { "name": "Player", "active": false, "children": [ { "name": "Body", "components": [
          { "type": "PlayerController_A" } ] } ] },
      { "name": "Foe", "active": false, "children": [ { "name": "Body", "components": [
          { "type": "PlayerController_A", "isAI": true } ] } ] },
      { "name": "Third", "active": false, "children": [ { "name": "Body", "components": [
          { "type": "PlayerController_A", "isAI": true } ] } ] },
      { "name": "GameManager", "active": false, "components": [ { "type": "GameManager_A" } ] },
      { "name": "Canvas", "layer": "UI", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
        "children": [ { "name": "TouchSurface", "layer": "UI", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "TouchKontroller", "plc": "Player/Body" } ] } ] } ] })");
    auto loaded = SceneFile::FromJson(doc, "bot.json");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    std::vector<GameObject*> roots;
    for (auto& r : loaded.roots) roots.push_back(world.Adopt(std::move(r), &world.activeScene()));
    world.Activate(roots);
    world.service<EventSystem>();
    brawl::bot::Install(world);
    // Fighters and manager stay asleep: only their records are used.
    me = roots[0]->transform().GetChild(0)->gameObject().GetComponent<PlayerController_A>();
    foe = roots[1]->transform().GetChild(0)->gameObject().GetComponent<PlayerController_A>();
    third = roots[2]->transform().GetChild(0)->gameObject().GetComponent<PlayerController_A>();
    gm = roots[3]->GetComponent<GameManager_A>();
    GameManager_A::gameManager = gm;
    gm->gameStarted = true;
    gm->me = me;
    gm->allPlayers = {me, foe};
  }
  void TearDown() override {
    GameManager_A::gameManager = nullptr;
    Time::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.BeginFrame();
      Input::BeginFrame();
      world.service<EventSystem>().Process();
      world.Simulate(1.0f / 60.0f);
      world.EndFrame();
    }
  }
};

TEST_F(Bot, DragsTheFighterTowardsTheNearestStandingOpponent) {
  struct Case {
    Vector3 foeAt;
    float yaw;
  };
  for (Case c : {Case{{0, 0, 10}, 0}, Case{{10, 0, 0}, 90}, Case{{-7, 0, -7}, -135}, Case{{0, 0, -9}, 180}}) {
    foe->transform().SetPosition(c.foeAt);
    Frames(3);
    EXPECT_TRUE(me->donuyor) << "the finger is dragging";
    EXPECT_LT(AngleGap(me->angle, c.yaw), 3.5f) << c.foeAt.x << "," << c.foeAt.z;
  }
}

TEST_F(Bot, NeverChasesAFighterThatCannotBeGrabbed) {
  // The last opponent finishing its lift, arms down and hands empty, is the one exception: the bot
  // stays after it, pressing only once it can be taken (walking off and coming back head-on, a grown
  // bot met its grab first every time, for minutes).
  struct Case {
    const char* what;
    bool down, lifting, armsUp, held, othersIn, chased;
  } cases[] = {
      {"down", true, false, false, false, false, false},
      {"lifting, arms up", false, true, true, false, false, false},
      {"held", false, false, false, true, false, false},
      {"lifting, arms down, with a third fighter in", false, true, false, false, true, false},
      {"the last one, its lift running out", false, true, false, false, false, true},
  };
  third->dustu = true;
  third->transform().SetPosition({-10, 0, -10});
  for (const Case& c : cases) {
    foe->transform().SetPosition({0, 0, 1.5f});
    foe->dustu = c.down;
    foe->kaldiririyor = c.lifting;
    foe->kollarhavada = c.armsUp;
    foe->suanBeniTutan = c.held ? foe : nullptr;
    gm->allPlayers = c.othersIn ? std::vector<engine::Ref<PlayerController_A>>{me, foe, third}
                                : std::vector<engine::Ref<PlayerController_A>>{me, foe};
    Frames(40);  // past the grab window a drag's first press opens
    EXPECT_EQ(me->donuyor, c.chased) << c.what << (c.chased ? ": the finger drags after it" : ": the finger lets go");
    EXPECT_FALSE(me->grab) << c.what << ": no press for a fighter that cannot be taken";
  }
}

TEST_F(Bot, PressesForAGrabWhenCloseAndNotBefore) {
  foe->transform().SetPosition({0, 0, 6});
  Frames(40);  // the first press of the drag opened a window that has closed again
  EXPECT_FALSE(me->grab);
  foe->transform().SetPosition({0, 0, 1.2f});
  Frames(2);
  EXPECT_TRUE(me->grab) << "a fresh press opens the grab window";
}

TEST_F(Bot, TurnsFromANearEdgeRatherThanChase) {
  GameObject* floor = world.CreateObject("Floor");
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({16, 1, 16});
  struct Case {
    const char* what;
    Vector3 at, foeAt, edgeSide;
  } cases[] = {
      {"edge ahead, foe on its brink", {0, 0, 6}, {0, 0, 7.9f}, {0, 0, 1}},
      {"edge beside, foe along it", {6.8f, 0, 0}, {6.8f, 0, 4}, {1, 0, 0}},
      {"corner", {-6.9f, 0, -6.9f}, {-6.9f, 0, -3}, {-0.7f, 0, -0.7f}},
  };
  for (const Case& c : cases) {
    me->transform().SetPosition(c.at);
    foe->transform().SetPosition(c.foeAt);
    Frames(20);
    ASSERT_TRUE(me->donuyor) << c.what;
    // Along the edge with room to spare, or back from it: never on towards it after the foe.
    float r = me->angle / 57.29578f;
    EXPECT_LT(std::sin(r) * c.edgeSide.x + std::cos(r) * c.edgeSide.z, 0.05f) << c.what << ": heading " << me->angle;
  }
}

TEST_F(Bot, TapsToWakeWhenDown) {
  me->dustu = true;
  me->uyanis_sure = 1000;
  Frames(60);
  EXPECT_GE(me->uyanis, 6.0f) << "several taps a second";
}

TEST_F(Bot, LeavesTheFighterAloneWhenOnlyPressingStart) {
  world.service<brawl::bot::PlayerBot>().playsFighter = false;
  foe->transform().SetPosition({10, 0, 0});
  Frames(10);
  EXPECT_FALSE(me->donuyor);
  EXPECT_FLOAT_EQ(me->angle, 0.0f);
}

}  // namespace
