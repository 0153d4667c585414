// The match manager's target services, as the opponents' brains use them.

#include "engine/nav/nav_mesh_agent.hpp"
#include "tests/game/ai/ai_fixture.hpp"

namespace ai_test {
namespace {

// Calls the match manager's target services directly on the lists they read, so most cases need no
// frames; only the throw point registration case steps time. `Opponent` also enters what it builds
// in the manager's roster. Objects made in one round of a loop stay in the world for the next, so
// each looping case that fills a manager list clears it first.
class Services : public Arena {
 protected:
  // An opponent as the scene builds it: the driver beside the record on the root's first child.
  AIController* Opponent(const std::string& name, Vector3 at) {
    PlayerController_A* f = Fighter(name, true, at);
    auto* d = f->gameObject().AddComponent<AIController>();
    d->plc = f;
    // The roster holds fighter roots, while the record and its driver sit on the child, hence the
    // step up to the parent.
    gm->digerOyuncular.push_back(&f->transform().parent()->gameObject());
    return d;
  }
};

// Draws the index the service is about to draw, leaving the generator where it was.
int PeekIndex(int count) {
  // The prediction holds only while the service's first draw is the same `Range(0, count)`;
  // another draw ahead of it would shift the sequence and break the cases using this.
  auto saved = Random::engine();
  int index = Random::Range(0, count);
  Random::engine() = saved;
  return index;
}

TEST_F(Services, RandomPickOfOneselfGivesTheFirstOtherFighterInListOrder) {
  struct Case {
    int fighters;
    int selfAt;
  };
  for (Case c : {Case{3, 0}, Case{3, 1}, Case{3, 2}, Case{2, 0}, Case{4, 3}}) {
    gm->allPlayers.clear();
    std::vector<PlayerController_A*> list;
    for (int i = 0; i < c.fighters; ++i) {
      list.push_back(Fighter("F" + std::to_string(i), true, {float(i), 0, 0}));
      gm->allPlayers.push_back(list.back());
    }
    PlayerController_A* self = list[c.selfAt];
    int selfPicks = 0;
    for (int draw = 0; draw < 200; ++draw) {
      // Must come before the service call, which advances the generator.
      int index = PeekIndex(c.fighters);
      PlayerController_A* got = gm->SelectedTargetPlayer(self);
      // A draw of oneself falls to entry 0, or to entry 1 when oneself is entry 0. With three
      // fighters, self at 2 and a draw of 2 gives entry 0; self at 0 and a draw of 0 gives entry
      // 1.
      PlayerController_A* expected = index != c.selfAt ? list[index] : list[index == 0 ? 1 : 0];
      ASSERT_EQ(got, expected) << c.fighters << " fighters, self at " << c.selfAt << ", drew " << index;
      ASSERT_NE(got, self);
      // Counts the draws that reach the fallback; with four fighters about 50 of the 200 should.
      selfPicks += index == c.selfAt;
    }
    EXPECT_GT(selfPicks, 0) << "the draws never hit oneself; the case proved nothing";
  }
}

TEST_F(Services, TheOnlyFighterLeftPicksItself) {
  PlayerController_A* alone = Fighter("Alone", true, {});
  gm->allPlayers = {alone};
  // With nobody else listed the result is the asker, not null, so a caller can be handed its own
  // record as a target.
  EXPECT_EQ(gm->SelectedTargetPlayer(alone), alone);
}

TEST_F(Services, NearestThrowPointWithTiesToTheFirstRegistered) {
  struct Case {
    std::vector<Vector3> points;
    int expected;
  };
  const std::vector<Case> cases = {
      {{{10, 0, 0}, {3, 0, 0}, {-5, 0, 0}}, 1},
      {{{0, 0, 4}, {4, 0, 0}, {0, 0, -4}}, 0},       // all equally near: the first registered
      {{{6, 0, 0}, {0, 0, -2}, {2, 0, 0}}, 1},       // a tie between the second and the third
      {{{0, 3, 0}, {0, 0, 3.5f}}, 0},                // straight-line distance counts height too
      {{{20, 0, 20}}, 0},
  };
  PlayerController_A* carrier = Fighter("Carrier", true, {0, 0, 0});
  for (size_t i = 0; i < cases.size(); ++i) {
    gm->throwPoints.clear();
    std::vector<ThrowPoint*> made;
    for (size_t k = 0; k < cases[i].points.size(); ++k)
      made.push_back(AddThrowPoint("T" + std::to_string(i) + "_" + std::to_string(k), cases[i].points[k]));
    // In the third case the distances are 6, 2 and 2, so index 1 wins and the equally near index 2
    // does not replace it.
    EXPECT_EQ(gm->SelectedThrowPoint(carrier), made[cases[i].expected]) << "case " << i;
  }
}

TEST_F(Services, ThrowPointsRegisterHalfASecondAfterTheyAreEnabled) {
  GameObject* p = world.CreateObject("Edge throw point");
  p->AddComponent<ThrowPoint>();
  // At 60 frames a second half a second is 30 frames: 24 stop short of it, and the 12 more below
  // pass it.
  Frames(24);
  EXPECT_TRUE(gm->throwPoints.empty());
  Frames(12);
  ASSERT_EQ(gm->throwPoints.size(), 1u);
  EXPECT_EQ(gm->throwPoints[0].get(), p->GetComponent<ThrowPoint>());
}

TEST_F(Services, KnockedOutQueryGivesTheNearestDownFighterOrThePlayerWhenNoneIsDown) {
  PlayerController_A* asker = Fighter("Asker", true, {0, 0, 0});
  PlayerController_A* far = Fighter("Far", true, {8, 0, 0});
  PlayerController_A* nearA = Fighter("NearA", true, {0, 0, 3});
  PlayerController_A* nearB = Fighter("NearB", true, {-3, 0, 0});
  struct Case {
    std::vector<PlayerController_A*> down;
    PlayerController_A* expected;
  };
  // `Far` is listed first at 8 m, so taking the first entry would fail. `NearA` and `NearB` are
  // both 3 m away, and the last case lists `NearB` ahead, so the tie goes to list order.
  for (const Case& c : {Case{{}, human}, Case{{far, nearA}, nearA}, Case{{far, nearB, nearA}, nearB}}) {
    gm->bayginoyuncular.clear();
    for (auto* f : c.down) gm->bayginoyuncular.push_back(f);
    EXPECT_EQ(gm->SelectedBayginOyuncu(asker), c.expected) << c.down.size() << " down";
  }
}

TEST_F(Services, KnockedOutListAddsOnceAndRemovesOnGettingUp) {
  PlayerController_A* a = Fighter("A", true, {});
  gm->BayginOyuncuEkle(a);
  gm->BayginOyuncuEkle(a);
  EXPECT_EQ(gm->bayginoyuncular.size(), 1u);
  gm->BayginOyuncuCikar(a);
  // Removing a fighter that is no longer listed must do nothing.
  gm->BayginOyuncuCikar(a);
  EXPECT_TRUE(gm->bayginoyuncular.empty());
}

TEST_F(Services, AKnockOutSendsTheFreeOpponentsToTheNearestFighterAlreadyDown) {
  struct Case {
    bool earlierDown;  // someone was down before the announcement
  };
  for (Case c : {Case{false}, Case{true}}) {
    gm->digerOyuncular.clear();
    // The first round leaves its `fresh` fighter in this list, 1 m from the drivers' start;
    // uncleared, it would be picked over `earlier` at 9 m.
    gm->bayginoyuncular.clear();
    AIController* free = Opponent("Free", {0, 0, 0});
    AIController* marked = Opponent("Marked", {1, 0, 0});
    marked->isSelected = true;
    // Starting from null makes any assignment by the announcement show up.
    marked->currentTarget = nullptr;
    PlayerController_A* earlier = Fighter("Earlier", true, {9, 0, 0});
    PlayerController_A* fresh = Fighter("Fresh", true, {0, 0, 1});
    if (c.earlierDown) gm->bayginoyuncular.push_back(earlier);
    // Targets are handed out before the new fighter is appended: `fresh` is 1 m from the free
    // driver, yet `earlier` at 9 m is chosen.
    gm->BayginOyuncuEkle(fresh);
    // The newly fallen one is not a candidate yet, however near; with nobody down the player is.
    EXPECT_EQ(free->currentTarget.get(), c.earlierDown ? &earlier->transform() : &human->transform());
    EXPECT_EQ(marked->currentTarget.get(), nullptr) << "a marked driver keeps its own target";
    EXPECT_EQ(gm->bayginoyuncular.back().get(), fresh);
  }
}

TEST_F(Services, MarkingSelectedDriversStopsOneShortOfTheWholeRoster) {
  struct Case {
    int asked, marked;
  } cases[] = {{2, 2}, {5, 4}, {6, 4}};
  for (Case c : cases) {
    gm->digerOyuncular.clear();
    std::vector<AIController*> drivers;
    for (int i = 0; i < 5; ++i) drivers.push_back(Opponent("O" + std::to_string(i), {}));
    gm->AdjustSelectedPlayers(c.asked);
    // Marks run from the front of the roster and are capped at its size less one: of five drivers,
    // asking for 5 or 6 marks entries 0 to 3 and leaves entry 4 unmarked.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(drivers[i]->isSelected, i < c.marked) << c.asked << " asked, entry " << i;
  }
}

TEST_F(Services, SpawningCarriesTheWholeFighterOntoThePointWithItsHeading) {
  for (bool ai : {true, false}) {
    PlayerController_A* f = Fighter(ai ? "Opp" : "Me", ai, {});
    Transform& body = f->transform();
    Transform* root = body.parent();
    // The body rides 0.95 above its root, the same height as the spawn point below, so a correct
    // placement puts the root, and the agent under it, at height 0.
    body.SetLocalPosition({0, 0.95f, 0});
    body.SetLocalRotation(Quaternion::Euler(0, 0, -90));  // the record is built rolled a quarter turn
    GameObject* agentObject = world.CreateObject("Agent", root);
    if (ai) {
      auto* d = body.gameObject().AddComponent<AIController>();
      d->plc = f;
      d->agent = agentObject->AddComponent<engine::NavMeshAgent>();
    }
    GameObject* spawn = world.CreateObject("Spawn");
    spawn->transform().SetPositionAndRotation({3, 0.95f, -4}, Quaternion::Euler(0, 120, 0));
    GameManager_A::PlaceFighter(*f, spawn->transform());
    EXPECT_LT(Vector3::Distance(body.position(), {3, 0.95f, -4}), 1e-4f);
    // The spawn's turn goes on the left, so the roll applies first and the heading then turns the
    // rolled body about the world's vertical.
    EXPECT_LT(Quaternion::Angle(body.rotation(), Quaternion::Euler(0, 120, 0) * Quaternion::Euler(0, 0, -90)), 0.01f)
        << "the built-in roll survives, turned to the spawn's heading";
    EXPECT_LT(Vector3::Distance(agentObject->transform().position(), {3, 0, -4}), 1e-4f) << "the agent comes along";
    if (!ai) {
      EXPECT_NEAR(f->angle, 120.0f, 1e-3f) << "the player's steering starts at the spawn heading";
    }
  }
}

TEST_F(Services, WanderPickIsUniformOverTheList) {
  std::vector<Transform*> points;
  for (int i = 0; i < 4; ++i) points.push_back(WanderPoint("W" + std::to_string(i), {float(i), 0, 0}));
  std::vector<int> hits(points.size(), 0);
  for (int draw = 0; draw < 800; ++draw) {
    // The wander pick is asked for with no fighter at all, so it must not depend on who asks.
    Transform* got = gm->SelectedTargetNull(nullptr);
    for (size_t i = 0; i < points.size(); ++i) hits[i] += got == points[i];
  }
  // The expected count is 200 each with a spread of about 12, so 120 leaves wide room for chance
  // but still catches a point that is skipped or clearly neglected.
  for (int h : hits) EXPECT_GT(h, 120) << "every wander point gets picked about a quarter of the time";
}

}  // namespace
}  // namespace ai_test
