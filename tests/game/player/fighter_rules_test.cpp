// The fighter's scene-free rules: difficulty by matches won, numbered roots, the drag's facing angle,
// the wake-up tap count with its leak, and leg stiffness.

#include <gtest/gtest.h>

#include "game/player/fighter_rules.hpp"

namespace fr = fighter_rules;

TEST(FighterRules, WakeSettingsFollowMatchesWon) {
  struct Case {
    int won;
    bool ai;
    int draw;
    int taps;
    int reluctance;
  } cases[] = {
      {0, false, 0, 4, 0},  {5, false, 0, 4, 0},  {6, false, 0, 5, 0},  {15, false, 0, 5, 0}, {16, false, 0, 6, 0},
      {5, true, 3, 30, 3},  {5, true, 1, 30, 2},  {5, true, 2, 30, 2},  {6, true, 3, 25, 2},  {16, true, 3, 20, 2},
  };
  for (auto c : cases) {
    auto s = fr::WakeSettingsFor(c.won, c.ai, c.draw);
    EXPECT_EQ(s.uyanis_sure, c.taps) << "won " << c.won << " ai " << c.ai;
    if (c.ai) {
      EXPECT_EQ(s.grab_seviye, c.reluctance) << "won " << c.won << " draw " << c.draw;
    }
  }
}

TEST(FighterRules, OnlyTheNumberedOpponentRootsSetTheNumber) {
  for (int n = 7; n <= 12; ++n) EXPECT_EQ(fr::NumberFromRootName("PlayerAI_" + std::to_string(n)), n);
  for (const char* other : {"PlayerAI_6", "PlayerAI_13", "PlayerAI_7 ", "Player", ""})
    EXPECT_FALSE(fr::NumberFromRootName(other).has_value()) << other;
}

TEST(FighterRules, FacingAngleIsMeasuredFromThePressPoint) {
  struct Case {
    engine::Vector2 to;
    float degrees;
  } cases[] = {{{0, 100}, 0}, {{100, 0}, 90}, {{0, -100}, 180}, {{-100, 0}, -90}, {{100, 100}, 45}, {{-100, -1}, 269.4f}};
  const engine::Vector2 press{540, 900};
  for (auto c : cases)
    EXPECT_NEAR(fr::FacingAngle(press, press + c.to), c.degrees, 0.1f) << c.to.x << "," << c.to.y;
}

TEST(FighterRules, FourQuickTapsWakeAndTheCountLeaks) {
  const int needed = 4;
  float count = 0;
  int acted = 2000;
  int getUps = 0, changes = 0;
  // A tap every six frames, then frames without taps.
  for (int frame = 0; frame < 24 && getUps == 0; ++frame) {
    if (frame % 6 == 0) count = fr::AddTap(count, needed);
    auto step = fr::StepWakeCount(count, acted, needed, false, true);
    count = step.uyanis;
    acted = step.temp_uyanis;
    changes += step.changed;
    getUps += step.getUp;
  }
  EXPECT_EQ(getUps, 1);
  EXPECT_EQ(changes, 4);  // one slack-drivers call per whole count reached

  auto leak = fr::StepWakeCount(2.5f, 3, needed, false, true);
  EXPECT_FLOAT_EQ(leak.uyanis, 2.49f);
  EXPECT_FALSE(leak.changed);
  EXPECT_FLOAT_EQ(fr::StepWakeCount(2.5f, 3, needed, false, false).uyanis, 2.5f) << "opponents do not leak";
}

TEST(FighterRules, TapsStopAtWhatIsNeededAndSlidingNeverWakes) {
  EXPECT_FLOAT_EQ(fr::AddTap(4, 4), 4);
  EXPECT_FLOAT_EQ(fr::AddTap(3.9f, 4), 4.9f);
  auto slid = fr::StepWakeCount(4.9f, 3, 4, true, true);
  EXPECT_TRUE(slid.changed);
  EXPECT_FALSE(slid.getUp);
  auto woke = fr::StepWakeCount(4.9f, 3, 4, false, true);
  EXPECT_TRUE(woke.getUp);
}

TEST(FighterRules, LegsAreSlackAtRestAndStiffenWithDistance) {
  EXPECT_EQ(fr::LegSpring(0), 0);
  EXPECT_NEAR(fr::LegSpring(0.27f), 162, 0.01f);
  EXPECT_EQ(fr::Signed(350), -10);
  EXPECT_EQ(fr::Signed(180), 180);
}

TEST(FighterRules, AHeldFighterTurnsTowardsLyingAtItsHoldersHeadingTheShortWay) {
  struct Case {
    engine::Vector3 now;
    float holderYaw, step;
    engine::Vector3 next;
  } cases[] = {
      {{0, 0, 270}, 360, 5, {0, 0, 275}},   // standing reads z 270: lies down through 360, yaw untouched
      {{0, 350, 0}, 10, 5, {0, 355, 0}},    // across north
      {{0, 90, 0}, 93, 5, {0, 93, 0}},      // reaches it within the step
      {{0, 0, 0}, 180, 5, {0, 5, 0}},       // half a turn away: either way is as short
      {{30, 200, 40}, 200, 100, {0, 200, 0}},
  };
  for (const auto& c : cases) {
    engine::Vector3 got = fr::HeldTurnStep(c.now, c.holderYaw, c.step);
    EXPECT_NEAR(got.x, c.next.x, 1e-3f);
    EXPECT_NEAR(got.y, c.next.y, 1e-3f);
    EXPECT_NEAR(got.z, c.next.z, 1e-3f);
  }
}

// Seen from above, two standing fighters' bodies never overlap unless one stands on the other; and the
// one on top has its feet above the other's hips. A fighter on a ledge beside another lower down, or
// one stepping past another, does not count.
TEST(FighterRules, AFighterStandsOnAnotherOnlyWithItsFeetOverTheOthersHips) {
  const engine::Vector3 other{0, 0.95f, 0};
  struct Case {
    const char* what;
    engine::Vector3 pivot;
    float feet;
    bool on;
  } cases[] = {
      {"on its head", {0.05f, 3.0f, 0.1f}, 2.05f, true},
      {"on its shoulders, off centre", {0.4f, 2.6f, 0.2f}, 1.4f, true},
      {"just beside it on the same floor", {0.53f, 0.95f, 0}, 0.0f, false},
      {"beside it on a ledge a metre up", {0.6f, 1.95f, 0}, 1.0f, false},
      {"pressed into it on the same floor", {0.3f, 0.95f, 0}, 0.0f, false},
      {"feet level with its hips", {0.1f, 1.9f, 0}, 0.95f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fr::StandsOnFighter(c.pivot, c.feet, 0.26f, other, 0.26f), c.on) << c.what;
  // A fighter grown to twice the size is twice as wide.
  EXPECT_TRUE(fr::StandsOnFighter({0.7f, 3.0f, 0}, 2.0f, 0.26f, other, 0.52f));
  EXPECT_FALSE(fr::StandsOnFighter({0.7f, 3.0f, 0}, 2.0f, 0.26f, other, 0.26f));
}
