// The number rules of grabbing and throwing: release pushes, prop toughness, lift spring growth and
// the clinging player's frame step.

#include <gtest/gtest.h>

#include "game/grab/grab_rules.hpp"

namespace {

// A thrown prop gets the same push in both rows, 5 forward and 2.5 up by mass with its velocities
// kept, whatever the score and whether or not it was held down. A fighter has its velocities
// zeroed first, and only one held down gains with the score: 7, 10, then 15 forward.
TEST(GrabRules, ReleasePushGrowsWithTheThrowersScoreAndIsGentleForAFighterThatGotUp) {
  struct Case {
    bool heldDown, prop;
    int score;
    bool byMass, zero;
    float forward, up;
    const char* log;
  } cases[] = {
      {true, false, 0, false, true, 7, 2, "Firlatildi"},
      {true, false, 1, false, true, 10, 4, "Firlatildi"},
      {true, false, 2, false, true, 15, 6, "Firlatildi"},
      {false, false, 2, false, true, 1, 1, "oooooppppp"},
      {true, true, 3, true, false, 5, 2.5f, "Firlatildi"},
      {false, true, 0, true, false, 5, 2.5f, ""},
  };
  for (auto& c : cases) {
    auto push = grab_rules::ReleasePushFor(c.heldDown, c.prop, c.score);
    SCOPED_TRACE(testing::Message() << "down " << c.heldDown << " prop " << c.prop << " score " << c.score);
    EXPECT_EQ(push.impulseByMass, c.byMass);
    EXPECT_EQ(push.zeroVelocities, c.zero);
    EXPECT_FLOAT_EQ(push.forward, c.forward);
    EXPECT_FLOAT_EQ(push.up, c.up);
    EXPECT_EQ(push.logLine, c.log);
  }
}

// The limit itself does not break a prop: toughness 1 survives 20 and breaks at 20.5, toughness
// 0.2 survives 4 and breaks at 4.5.
TEST(GrabRules, APropBreaksAboveTwentyTimesItsToughness) {
  EXPECT_FALSE(grab_rules::Shatters(20, 1));
  EXPECT_TRUE(grab_rules::Shatters(20.5f, 1));
  EXPECT_FALSE(grab_rules::Shatters(4, 0.2f));
  EXPECT_TRUE(grab_rules::Shatters(4.5f, 0.2f));
}

TEST(GrabRules, LiftSpringGrowthIsCumulative) {
  float spring = 1000;
  // Each pass feeds its result into the next. The 19 passes add 475, an average of 25 each or 2.5%
  // of the base; compounding 2.5% would end near 1599 instead.
  for (int pass = 0; pass < 19; ++pass) spring = grab_rules::GrownSpring(spring, 1000);
  EXPECT_NEAR(spring, 1475, 0.01);
}

TEST(GrabRules, AClingingPlayerFlingsOnceEnoughTapsAndDropsAfterFiveHundredFrames) {
  grab_rules::ClingState tapped{3.0f, 10, true};
  EXPECT_EQ(grab_rules::StepPlayerCling(tapped, 3), grab_rules::ClingOutcome::Hang);  // decayed below 3
  tapped.climb = 3.5f;
  EXPECT_EQ(grab_rules::StepPlayerCling(tapped, 3), grab_rules::ClingOutcome::Fling);
  EXPECT_FALSE(tapped.pending);
  EXPECT_EQ(grab_rules::StepPlayerCling(tapped, 3), grab_rules::ClingOutcome::Hang);  // only once a cling

  grab_rules::ClingState idle{0, 0, true};
  int frames = 0;
  while (grab_rules::StepPlayerCling(idle, 3) == grab_rules::ClingOutcome::Hang) ++frames;
  // The loop counts only the steps that still hang, so 499 means that the 500th step ended the
  // cling.
  EXPECT_EQ(frames, 499);
  // The decay stops at zero, so an idle player builds up no negative climb to make good later.
  EXPECT_FLOAT_EQ(idle.climb, 0);
}

}  // namespace
