// How an opponent's brain chooses: wander rolls, fighters, wander points, throw points, the cap on the
// player's chasers and the scheduling of the next choice.

#include <algorithm>

#include "tests/game/ai/ai_fixture.hpp"

namespace ai_test {
namespace {

// Sets up drivers, fighters and points by hand, then checks what each brain picks after one call
// or a few world frames. The tests share the manager's lists: gm->allPlayers supplies the fighters
// to pick from and gm->beni_takip_edenler holds the player's chasers. On a driver, isSelected1
// marks wander mode, canChooseTargetPlayer marks a choice as due, canDoSelection permits choosing
// and currentTarget shows the result. The lists and flags have to be in place before the frame
// that makes the choice.
class Choice : public Arena {};

TEST_F(Choice, WanderRollNeverWandersWithTwoFightersLeftAndOneTimeInFourOtherwise) {
  struct Case {
    int fighters;
    int minWander, maxWander;  // out of 400 rolls
  };
  AIController* d = Driver("Roller", {});
  // One roll in four averages 100 out of 400, so 70 to 130 leaves room for chance. The fixture
  // seeds Random with 7 before each test. The single-fighter case shows that the ban on wandering
  // belongs to exactly two fighters, not to two or fewer.
  for (Case c : {Case{2, 0, 0}, Case{3, 70, 130}, Case{5, 70, 130}, Case{1, 70, 130}}) {
    gm->allPlayers.clear();
    for (int i = 0; i < c.fighters; ++i) gm->allPlayers.push_back(Fighter("F", true, {}));
    int wander = 0;
    for (int roll = 0; roll < 400; ++roll) {
      // Set to true before each roll, so a false afterwards comes from Target_null and not from
      // the previous roll.
      d->isSelected1 = true;
      d->Target_null();
      wander += d->isSelected1;
    }
    EXPECT_GE(wander, c.minWander) << c.fighters << " fighters";
    EXPECT_LE(wander, c.maxWander) << c.fighters << " fighters";
  }
}

TEST_F(Choice, WithTwoFightersLeftTheOpponentAttacksThePlayerOnItsNextChoice) {
  AIController* d = Driver("Last opponent", {5, 0, 0});
  gm->allPlayers = {human, d->plc};
  d->isSelected1 = true;  // it was wandering
  // With a free wander point at hand, a wrong wander roll would have somewhere to go and would
  // show up as a different target.
  WanderPoint("W", {0, 0, 9});
  d->Target_null();
  Frames(1);
  EXPECT_FALSE(d->isSelected1);
  EXPECT_EQ(d->currentTarget.get(), &human->transform());
  EXPECT_TRUE(Chasing(d));
}

TEST_F(Choice, WanderPointHeldByAnotherMakesTheDriverChooseAgainNextFrame) {
  Transform* only = WanderPoint("W", {0, 0, 9});
  gm->allPlayers = {human};
  AIController* first = Driver("First", {3, 0, 0});
  AIController* second = Driver("Second", {-3, 0, 0});
  first->isSelected1 = second->isSelected1 = true;
  Frames(1);
  EXPECT_EQ(first->heldWanderPoint(), only);
  EXPECT_TRUE(only->gameObject().GetComponent<null_point>()->secili);
  EXPECT_FALSE(first->canChooseTargetPlayer) << "the holder keeps its point";
  EXPECT_EQ(second->heldWanderPoint(), nullptr);
  EXPECT_TRUE(second->canChooseTargetPlayer) << "re-armed to choose on its next frame";

  // On its next frame it chooses again; once the holder lets go it gets the point.
  first->target_me();
  // No frame has run since target_me, so the point must be released within that call.
  EXPECT_FALSE(only->gameObject().GetComponent<null_point>()->secili);
  second->isSelected1 = true;
  Frames(1);
  EXPECT_EQ(second->heldWanderPoint(), only);
}

TEST_F(Choice, AtMostTwoDriversChaseThePlayerAndTheThirdGivesUpAtOnce) {
  gm->allPlayers = {human};  // every pick of a fighter is the player
  AIController* a = Driver("A", {1, 0, 0});
  AIController* b = Driver("B", {2, 0, 0});
  AIController* c = Driver("C", {3, 0, 0});
  Frames(1);
  EXPECT_TRUE(Chasing(a));
  EXPECT_TRUE(Chasing(b));
  EXPECT_FALSE(a->canChooseTargetPlayer);
  EXPECT_FALSE(b->canChooseTargetPlayer);
  EXPECT_TRUE(c->canChooseTargetPlayer) << "the third chaser chooses anew on its next frame";

  // C has no one else to pick, so it may try for the player again and again during this half
  // second; neither A nor B may lose its place to it.
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    ASSERT_EQ(a->currentTarget.get(), &human->transform());
    ASSERT_EQ(b->currentTarget.get(), &human->transform());
    ASSERT_TRUE(Chasing(a) && Chasing(b));
    // The bound is three rather than two because C's entry may still be listed when the frame
    // ends.
    ASSERT_LE(gm->beni_takip_edenler.size(), 3u);
  }
}

TEST_F(Choice, ChaserWhoseFighterIsEliminatedFreesItsPlace) {
  gm->allPlayers = {human};
  AIController* a = Driver("A", {1, 0, 0});
  AIController* b = Driver("B", {2, 0, 0});
  Frames(1);
  ASSERT_TRUE(Chasing(a) && Chasing(b));
  a->plc->oldu = true;
  // This frame lets A leave the chasers before C exists, so C finds one place taken and one free.
  Frames(1);
  EXPECT_FALSE(Chasing(a));
  AIController* c = Driver("C", {3, 0, 0});
  Frames(1);
  EXPECT_TRUE(Chasing(c));
  EXPECT_FALSE(c->canChooseTargetPlayer) << "it keeps the player as its target";
}

TEST_F(Choice, ALiftingFighterHeadsForTheNearestThrowPointThenPicksAFighterOnceItLetsGo) {
  AIController* d = Driver("Lifter", {0, 0, 0});
  PlayerController_A* other = Fighter("Other", true, {4, 0, 0});
  gm->allPlayers = {other, d->plc};
  // The far point is registered first, so taking the first entry in the list instead of the
  // nearest would fail.
  AddThrowPoint("Far", {9, 0, 0});
  ThrowPoint* nearest = AddThrowPoint("Near", {0, 0, 2});
  d->plc->kaldiririyor = true;
  Frames(1);
  EXPECT_EQ(d->currentTarget.get(), &nearest->transform());
  EXPECT_FALSE(d->canChooseThrowPoint);
  EXPECT_TRUE(d->canChooseTargetPlayer);

  d->plc->kaldiririyor = false;
  d->isSelected1 = false;
  Frames(1);
  EXPECT_EQ(d->currentTarget.get(), &other->transform());
  // The throw-point choice is armed again, ready for the next lift.
  EXPECT_TRUE(d->canChooseThrowPoint);
}

TEST_F(Choice, ATargetThatFallsOrLiftsSomeoneIsDroppedForANewChoice) {
  struct Case {
    bool dustu, kaldiririyor;
  };
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    PlayerController_A* victim = Fighter("Victim", true, {4, 0, 0});
    AIController* d = Driver("Hunter", {0, 0, 0});
    gm->allPlayers = {victim};
    Frames(1);
    ASSERT_EQ(d->currentTarget.get(), &victim->transform());
    ASSERT_FALSE(d->canChooseTargetPlayer);
    victim->dustu = c.dustu;
    victim->kaldiririyor = c.kaldiririyor;
    // Two fighters left, so the fresh roll is attack mode and the only other fighter is the new pick.
    PlayerController_A* next = Fighter("Next", true, {-4, 0, 0});
    gm->allPlayers = {next, d->plc};
    // Starts from wander mode, so the false expected below proves that the mode was rolled afresh.
    d->isSelected1 = true;
    Frames(1);
    EXPECT_EQ(d->currentTarget.get(), &next->transform()) << c.dustu << c.kaldiririyor;
    EXPECT_FALSE(d->isSelected1);
    EXPECT_FALSE(d->canChooseTargetPlayer) << "it chose again in the same frame";
    // The world outlives the loop, so this round's hunter is switched off to keep it out of the
    // next case.
    d->gameObject().SetActive(false);
  }
}

TEST_F(Choice, NoChoiceBeforeTheDriverMayChooseAndAMissingTargetRearmsIt) {
  AIController* d = Driver("Waiting", {});
  gm->allPlayers = {human};
  d->canDoSelection = false;
  d->canChooseTargetPlayer = false;
  Frames(5);
  EXPECT_EQ(d->currentTarget.get(), nullptr);
  EXPECT_TRUE(d->canChooseTargetPlayer) << "a missing target re-arms the choice";
  // The fixture's Driver cancelled the scheduled calls, so permission to choose is given by hand
  // here.
  d->WaitForSelection();
  Frames(1);
  EXPECT_EQ(d->currentTarget.get(), &human->transform());
}

TEST_F(Choice, EnablingSchedulesTheFirstChoiceAndTheNextOneComesFiveToEightSecondsLater) {
  GameObject* root = world.CreateObject("Opponent");
  // Built without Driver, whose CancelInvoke would drop the very calls under test. The brain's
  // object stays inactive until its fighter and the list are set, because enabling it starts the
  // schedule.
  root->SetActive(false);
  GameObject* body = world.CreateObject("Body", &root->transform());
  auto* f = body->AddComponent<PlayerController_A>();
  f->isAI = true;
  GameObject* host = world.CreateObject("Brain");
  host->SetActive(false);
  auto* d = host->AddComponent<AIController>();
  d->plc = f;
  PlayerController_A* other = Fighter("Other", true, {3, 0, 0});
  gm->allPlayers = {other, f, human};
  host->SetActive(true);
  // 29 frames are about 0.48 s and the two below make it about 0.52 s, so permission must arrive
  // around half a second after enabling.
  Frames(29);
  EXPECT_FALSE(d->canDoSelection);
  EXPECT_EQ(d->currentTarget.get(), nullptr);
  Frames(2);
  ASSERT_TRUE(d->canDoSelection);
  Frames(1);
  ASSERT_TRUE(d->currentTarget);
  ASSERT_FALSE(d->canChooseTargetPlayer);
  // A wander point to hold, so a wander roll never forces an early choice.
  WanderPoint("W", {0, 0, 9});
  // Re-armed at the end of a frame means a fresh choice on the next one.
  std::vector<int> rearmFrames;
  // 7200 frames are 120 s; at no more than 8 s a target that gives about 15 choices, and the check
  // below asks for 14.
  for (int frame = 0; frame < 60 * 120; ++frame) {
    Frames(1);
    if (d->canChooseTargetPlayer) rearmFrames.push_back(frame);
  }
  ASSERT_GE(rearmFrames.size(), 14u);
  std::vector<int> gaps;
  // Starting at 2 leaves out the gap between the first two re-arms, so 14 entries give 12 gaps.
  for (size_t i = 2; i < rearmFrames.size(); ++i) gaps.push_back(rearmFrames[i] - rearmFrames[i - 1]);
  for (int g : gaps) {
    // One frame of slack either way: 299 to 481 frames for 5 to 8 seconds.
    EXPECT_GE(g, 5 * 60 - 1) << "a target is kept at least 5 s";
    EXPECT_LE(g, 8 * 60 + 1) << "and at most 8 s";
  }
  EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()), 60)
      << "the keeping time is drawn, not fixed";
}

}  // namespace
}  // namespace ai_test
