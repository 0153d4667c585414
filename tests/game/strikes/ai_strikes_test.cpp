// An opponent's strike decisions, made for the sandbox's walking fighter with the other one 0.7 m
// ahead of it: punches at the pace times the difficulty table's multiplier for the saved rank, none
// while grabbing, holding, lifting, held or down; a kick at a standing target 3 to 5 m ahead with floor beyond
// it, and none nearer, farther or over a drop.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/prefs/player_prefs.hpp"
#include "game/match/AIController_Strikes.hpp"
#include "game/match/Markers.hpp"
#include "game/match/PrefManager.hpp"
#include "tests/game/strikes/strike_sandbox_fixture.hpp"

using namespace engine;

namespace {

using brawl::testing::StrikeSandbox;

class AIStrikes : public StrikeSandbox {
 public:
  void Step() { Frames(1); }
};

/// The decisions for `fighter` (whose driver heads for `target`) over `seconds` of play.
void Decide(AIStrikes& sandbox, AIVurusKarari& decider, PlayerController_A& fighter, PlayerController_A& target,
            AIVurusKarari::Pace pace, float seconds, const std::function<void()>& eachFrame = nullptr,
            bool floorBeyond = true) {
  for (float t = 0; t < seconds; t += brawl::testing::kStrikeFrame) {
    if (eachFrame) eachFrame();
    decider.Update(fighter, &target.transform(), *GameManager_A::gameManager, pace,
                   [floorBeyond](Vector3) { return floorBeyond; });
    sandbox.Step();
  }
}

TEST_F(AIStrikes, PunchesAnOpponentInReachAtThePaceTimesTheDifficultyMultiplier) {
  struct Case {
    const char* name;
    float pace, multiplier;
    int fewest, most;
  } cases[] = {
      {"no pace", 0, 1, 0, 0},
      {"one a second", 1, 1, 2, 4},
      {"one a second, doubled by the table", 1, 2, 5, 9},
      {"the table's zero", 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    PrefManager::SetRank(0);
    auto& table = GameManager_A::gameManager->oyunDegerler->AiVurusMultipliers;
    table.assign(table.empty() ? 1 : table.size(), c.multiplier);
    ASSERT_FLOAT_EQ(AIVurusKarari::Multiplier(*GameManager_A::gameManager), c.multiplier);
    AIVurusKarari decider;
    Decide(*this, decider, *player, *opponent, {c.pace, 0}, 3.0f);
    EXPECT_GE(player->vurusSayisi, c.fewest);
    EXPECT_LE(player->vurusSayisi, c.most);
  }
}

TEST_F(AIStrikes, NeverStrikesWhileGrabbingLiftingHeldOrDown) {
  struct Case {
    const char* name;
    std::function<void(PlayerController_A&, PlayerController_A&)> state;
  } cases[] = {
      {"its grab window open", [](PlayerController_A& f, PlayerController_A&) { f.grab = true; }},
      {"lifting", [](PlayerController_A& f, PlayerController_A&) { f.kaldiririyor = true; }},
      {"held", [](PlayerController_A& f, PlayerController_A& other) { f.suanBeniTutan = &other; }},
      {"holding, before the lift", [](PlayerController_A& f, PlayerController_A& other) { other.suanBeniTutan = &f; }},
      {"down", [](PlayerController_A& f, PlayerController_A&) { f.dustu = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    AIVurusKarari decider;
    Decide(*this, decider, *player, *opponent, {4, 1}, 2.0f, [&] { c.state(*player, *opponent); });
    EXPECT_EQ(player->vurusSayisi, 0);
  }
}

TEST_F(AIStrikes, KicksOnlyAtAStandingTargetThreeToFiveMetresAheadWithFloorBeyond) {
  struct Case {
    const char* name;
    float ahead;
    bool floorBeyond, targetDown, kicks;
  } cases[] = {
      {"4 m ahead", 4, true, false, true},
      {"2 m ahead: too near", 2, true, false, false},
      {"7 m ahead: too far", 7, true, false, false},
      {"4 m ahead, a drop beyond", 4, false, false, false},
      {"4 m ahead, lying down", 4, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    // The opponent walks on ahead at the fighter's own pace: the gap stays about where it is put.
    Transform& root = opponent->transform().root();
    const float gap = opponent->transform().position().z - player->transform().position().z;
    root.SetPosition(root.position() + Vector3{0, 0, c.ahead - gap});
    AIVurusKarari decider;
    Decide(*this, decider, *player, *opponent, {0, 1}, 0.3f, [&] { opponent->dustu = c.targetDown; }, c.floorBeyond);
    EXPECT_EQ(!player->tekmeAtabilir, c.kicks);
    EXPECT_EQ(player->vurusSayisi, c.kicks ? 1 : 0);
  }
}

}  // namespace
