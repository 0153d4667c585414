// The moving hazards frame by frame: the glove and its pad (one launch per trip, home 1.5 s after the
// launch, a glove without pull-back speed jumping home at 0.4 s), the trap's swing and its start-angle
// pitfalls, the push zone on props and fighters, the conveyor's looping segments, the timed full turn,
// the random turning speeds, and the steady turners and travellers.

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "arena_fixture.hpp"
#include "game/arena/HareketliObje.hpp"
#include "game/arena/Kaydirma.hpp"
#include "game/arena/Travellers.hpp"
#include "game/arena/TurningProps.hpp"
#include "game/arena/YuruyenBandEfekti.hpp"

namespace arena_test {
namespace {

// Steps the arena's moving objects through short frames and compares their positions, angles and
// flags with values worked out from their speeds. The glove and the trap are both driven by
// HareketliObje, whose tekrarKullanabilir is true at rest and false during a trip; the tests find
// launches and returns by watching that flag change. Pads are set off by moving a foot body into
// them, or skipped by calling the launch method directly. Several tests loop over cases in one
// world and place each case apart from the last. Frame length matters, since many tolerances are
// about one frame's movement.
class MovingHazards : public ArenaTest {};

/// Where the glove's body is, frame by frame, and when it left home.
struct GloveLog {
  std::vector<double> launches;  // times at which the glove left rest
  std::vector<double> homes;     // times at which it was back at rest
};

TEST_F(MovingHazards, AGlovePadFiresOnceAndAgainOnlyOnceTheGloveIsHomeAboutOnePointFiveSecondsAfterItsLaunch) {
  Place("arena/glove");
  auto* glove = Find<HareketliObje>("GloveSet/Glove");
  ASSERT_NE(glove, nullptr);
  // Two feet stepping on the pad's corners, clear of the fist's path: one now, one 0.5 s later.
  Rigidbody* first = Body("FirstFoot", {0.7f, 3, -1.2f});
  Rigidbody* second = Body("SecondFoot", {-0.7f, 3, -1.2f});
  Frames(5);
  // Taken after the set has run a few frames and before any step on the pad; later distances are
  // measured from here.
  Vector3 home = glove->transform().position();
  GloveLog log;
  bool atRest = true;
  Vector3 farthest = home;
  auto record = [&] {
    // A change of the flag marks an event. atRest still holds the previous frame's value and so
    // picks the list: true to false is a launch, false to true a return. It may only be updated
    // after this line.
    if (atRest != glove->tekrarKullanabilir) (atRest ? log.launches : log.homes).push_back(Time::time);
    atRest = glove->tekrarKullanabilir;
    if (Vector3::Distance(glove->transform().position(), home) > Vector3::Distance(farthest, home))
      farthest = glove->transform().position();
  };
  first->transform().SetPosition({0.7f, 0.3f, -1.2f});
  // 30 frames are 0.5 s, so the second foot comes down while the glove is waiting out at full
  // reach.
  for (int i = 0; i < 30; ++i) world.Frame(kFrame), record();
  second->transform().SetPosition({-0.7f, 0.3f, -1.2f});
  // With these 130 frames the run lasts about 2.7 s, longer than the whole trip. Both feet are
  // left on the pad, so a single launch also shows that standing there does not fire it again.
  for (int i = 0; i < 130; ++i) world.Frame(kFrame), record();
  ASSERT_EQ(log.launches.size(), 1u) << "the second step came while the glove was out";
  ASSERT_EQ(log.homes.size(), 1u);
  EXPECT_NEAR(log.homes[0] - log.launches[0], 1.5, 0.05) << "0.1 s out, 1 s waiting, 0.4 s back";
  EXPECT_EQ(glove->transform().position(), home) << "snapped home exactly";
  Vector3 out = farthest - home;
  EXPECT_GT(Vector3::Dot(out.normalized(), glove->transform().forward()), 0.999f) << "along its own forward";
  // At 60 frames a second each frame covers 50/60, about 0.83 units, and six frames make 5.0. The
  // 0.9 tolerance allows one frame more or less.
  EXPECT_NEAR(out.magnitude(), 5.0, 0.9) << "a unit ahead at 50 times the frame time, for 0.1 s";

  // Home again, the next step sets it off.
  first->transform().SetPosition({0.7f, 3, -1.2f});
  Frames(3);
  first->transform().SetPosition({0.7f, 0.3f, -1.2f});
  for (int i = 0; i < 5; ++i) world.Frame(kFrame), record();
  EXPECT_EQ(log.launches.size(), 2u);
}

TEST_F(MovingHazards, TheGlovesPullBackEasesHomeAndWithSpeedZeroStaysOutUntilItJumpsHomeAtZeroPointFourSeconds) {
  for (float speed : {1.0f, 0.0f}) {
    SCOPED_TRACE(speed);
    // Speed 1 stands at x = 20 and speed 0 at x = 0, so the two sets do not meet.
    GameObject* set = Place("arena/glove", {speed * 20, 0, 0});
    auto* glove = set->transform().GetChild(0)->gameObject().GetComponent<HareketliObje>();
    ASSERT_NE(glove, nullptr);
    glove->speed = speed;
    Frames(2);
    Vector3 home = glove->transform().position();
    // Launched directly, without the pad, so that the timing starts at this call.
    glove->BoxEldiveniFirlat();
    Seconds(1.12);  // out for 0.1 s, waiting 1 s: the pull-back has begun
    ASSERT_FALSE(glove->tekrarKullanabilir);
    Vector3 out = glove->transform().position();
    // The pull-back began about 0.02 s earlier, at 1.1 s; the 0.05 s tolerance on the return time
    // covers that.
    double pullStart = Time::time;
    double homeAt = -1;
    float midway = -1;
    // Runs past the 0.4 s pull-back so that the return falls inside the loop. Negative values of
    // midway and homeAt mean not yet seen, which makes each record only its first match.
    while (Time::time < pullStart + 0.6) {
      world.Frame(kFrame);
      if (midway < 0 && Time::time >= pullStart + 0.2) midway = Vector3::Distance(glove->transform().position(), home);
      if (homeAt < 0 && glove->tekrarKullanabilir) homeAt = Time::time;
    }
    ASSERT_GT(homeAt, 0);
    EXPECT_EQ(glove->transform().position(), home);
    if (speed == 0) {
      // Halfway through, the glove is exactly as far from home as when the pull-back was first
      // sampled, so the whole return happens in the final jump.
      EXPECT_NEAR(midway, Vector3::Distance(out, home), 1e-4) << "no pull-back at speed 0";
      EXPECT_NEAR(homeAt - pullStart, 0.4, 0.05) << "then the jump home at the end of the 0.4 s";
    } else {
      EXPECT_LT(midway, 0.01) << "eased home well before the end";
    }
  }
}

struct SwingCase {
  const char* name;
  float startAngle;  // on the swing axis (z)
  float speed;
  // When false, the trap is watched for the full 300 frames and must not report rest in that time.
  bool comesToRest;
  float closingFrame = kFrame;  // frame length once the trap is open
};

TEST_F(MovingHazards, ATrapSwingsSeventyDegreesPastItsStartAndBackToItsFirstRotationExactly) {
  // The start angle matters because the trap opens to 70 degrees beyond it: from 10 the mark is
  // 80, but from 300 it is 370, more than an angle read between 0 and 360 can show.
  const SwingCase cases[] = {
      {"as the template has it", 10, 1, true},
      // Frames of another length on the way back: its steps do not retrace the way out, and the last
      // one ends below the start.
      {"slower, closing at another frame rate", 10, 0.87f, true, 1.0f / 47},
      {"a start above 290 degrees never stops opening", 300, 1, false},
      {"a start of exactly 0 never stops closing", 0, 1, false},
  };
  float x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* set = Place("arena/trap", {x += 10, 0, 0});
    auto* trap = set->transform().GetChild(0)->gameObject().GetComponent<HareketliObje>();
    ASSERT_NE(trap, nullptr);
    // Set before the first frame runs; the rotation read two frames later is the one the trap must
    // return to.
    trap->transform().SetLocalRotation(Quaternion::Euler(0, 0, c.startAngle));
    trap->speed = c.speed;
    Frames(2);
    Quaternion first = trap->transform().rotation();
    trap->KapanCalis();
    float widest = 0;
    double openFor = 0, restAt = -1;
    for (int i = 0; i < 60 * 5 && restAt < 0; ++i) {
      // The frame length changes once the trap has been seen 70 degrees open, so the way out
      // always uses kFrame and only the wait and the way back use the other length.
      float dt = openFor > 0 ? c.closingFrame : kFrame;
      world.Frame(dt);
      float a = trap->transform().localEulerAngles().z;
      // Degrees turned since the start, kept from going negative: from 10 to 80 gives 70, while 9,
      // just below the start, gives 359. The check for less than 180 keeps such a value from
      // counting as the widest opening.
      float past = std::fmod(a - c.startAngle + 360.0f, 360.0f);
      if (past < 180) widest = std::max(widest, past);
      if (past >= 70) openFor += dt;
      if (trap->tekrarKullanabilir) restAt = Time::time;
    }
    if (!c.comesToRest) {
      EXPECT_LT(restAt, 0) << "the trap never comes back to rest";
      continue;
    }
    ASSERT_GT(restAt, 0);
    // Degrees turned in one frame: 200/60, about 3.3, at speed 1 and 2.9 at 0.87. The trap can
    // overshoot 70 by at most this much.
    float step = 200 * c.speed * kFrame;
    EXPECT_GT(widest, 70.0f);
    EXPECT_LE(widest, 70.0f + step + 0.01f) << "it stops on the first frame past 70 degrees";
    EXPECT_GE(openFor, 1.0) << "open for the 1 s wait";
    // Closing in steps of another size would leave a remainder of up to a step; so small an error
    // requires the rotation to be set outright at the end.
    EXPECT_LT(Quaternion::Angle(trap->transform().rotation(), first), 1e-3f) << "set to its first rotation";
    EXPECT_NEAR(trap->transform().localEulerAngles().z, c.startAngle, 1e-3f);
  }
}

TEST_F(MovingHazards, ATrapPadIgnoresStepsWhileTheTrapIsAwayFromRest) {
  GameObject* set = Place("arena/trap");
  auto* trap = set->transform().GetChild(0)->gameObject().GetComponent<HareketliObje>();
  Rigidbody* foot = Body("Foot", {1.5f, 4, 0});
  Frames(2);
  foot->transform().SetPosition({1.5f, 0.5f, 0});
  Frames(2);
  EXPECT_FALSE(trap->tekrarKullanabilir) << "a step on the pad sets the trap off";
  int launches = 0;
  bool rest = false;
  for (int i = 0; i < 60 * 4; ++i) {
    // Every 20 frames the foot moves, up when i is a multiple of 40 and down otherwise. It comes
    // down at 20, 60, 100, 140, 180 and 220: six steps in 4 s, of which at most two may launch.
    if (i % 20 == 0) foot->transform().SetPosition({1.5f, i % 40 ? 0.5f : 4.0f, 0});
    // Cancels any speed picked up from contacts, so that the foot stays over the pad.
    foot->SetVelocity({});
    world.Frame(kFrame);
    if (!rest && trap->tekrarKullanabilir) rest = true;
    // A launch counts only after rest has been seen, which leaves out the swing set off before the
    // loop.
    if (rest && !trap->tekrarKullanabilir) ++launches, rest = false;
  }
  EXPECT_GE(launches, 1) << "set off again once at rest";
  EXPECT_LE(launches, 2) << "but never while it swings: a cycle takes over 2 s";
}

struct PushCase {
  const char* name;
  bool fighter;       // the body is a fighter's (child 0 of a root with two children, with the record)
  bool triggerOnly;   // only a trigger of the body is in the zone
  bool oneChild;      // the root has only the one child
  // True pushes along the zone's left, false along its forward.
  bool sag;
};

TEST_F(MovingHazards, APushZoneShovesBodiesAndKnocksOverOnlyTheFightersWhoseSolidCollidersStandInIt) {
  const PushCase cases[] = {
      {"a loose prop, left", false, false, false, true},
      {"a loose prop, forward", false, false, false, false},
      {"a fighter, left", true, false, false, true},
      {"a fighter, forward", true, false, false, false},
      {"a fighter with only a trigger in the zone", true, true, false, true},
      {"a root of one child", true, false, true, true},
  };
  float x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    x += 10;
    // The zone faces +x, so its left is +z.
    GameObject* zone = Object("Zone", {x, 0, 0});
    zone->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetIsTrigger(true);
    auto* push = zone->AddComponent<Kaydirma>();
    push->sag = c.sag;
    push->force = 50;
    Rigidbody* rb;
    PlayerController_A* record = nullptr;
    if (c.fighter) {
      Fighter f = MakeFighter("Fighter", {x, 0, 0});
      // Removes the second child; the body, child 0, stays and must still be pushed, but the
      // fighter must not be knocked over.
      if (c.oneChild) world.Destroy(&f.root->transform().GetChild(1)->gameObject());
      if (c.triggerOnly) {
        auto* solid = f.body->GetComponent<BoxCollider>();
        // The zone reaches only 2 m above its centre, so the solid box is out of it and the
        // trigger added below is the only collider inside.
        solid->SetCenter({0, 10, 0});  // far above the zone
        auto* trigger = f.body->AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
      }
      // A known starting set of locks, so that the check at the end can tell replaced constraints
      // from untouched ones. The lock on y also holds the fighter at the zone's height.
      f.rb->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezePositionY);
      rb = f.rb;
      record = f.record;
      // Any value other than 10 would do: a knock-down sets 10, otherwise the 4 must survive.
      record->uyanis_sure = 4;
    } else {
      rb = Body("Prop", {x, 0, 0}, {0.3f, 0.3f, 0.3f}, 2);
    }
    Frames(10);
    Vector3 v = rb->velocity();
    Vector3 expected = c.sag ? Vector3{0, 0, 1} : Vector3{1, 0, 0};
    EXPECT_GT(Vector3::Dot(v, expected), 0.5f) << "pushed along the zone's " << (c.sag ? "left" : "forward");
    // The cross product's length is the speed times the sine of the angle off course, so 0.05
    // allows about 3 degrees whatever the speed.
    EXPECT_LT(Vector3::Cross(v, expected).magnitude(), 0.05f * v.magnitude());
    if (!record) continue;
    bool knocked = !c.triggerOnly && !c.oneChild;
    EXPECT_EQ(record->dustu, knocked);
    EXPECT_EQ(record->kaydir, knocked);
    EXPECT_EQ(record->uyanis_sure, knocked ? 10 : 4);
    EXPECT_EQ(rb->constraints(), knocked ? RigidbodyConstraints::FreezeRotationZ
                                         : (RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezePositionY))
        << "only the rotation about z locked";
  }
}

TEST_F(MovingHazards, AConveyorsSegmentsRunAlongItsForwardAndStartAgainAtTheFarEnd) {
  GameObject* belt = Object("Belt", {0, 0, 0});
  belt->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // forward is +x
  auto* band = belt->AddComponent<YuruyenBandEfekti>();
  // Both ends are positions along the belt's own z, so they stay valid however the belt is turned
  // in the world.
  band->firstZPos = -3;
  band->lastZPos = 3;
  band->speed = 2;
  std::vector<GameObject*> segments;
  for (float z : {-2.5f, 0.0f, 2.9f}) {
    GameObject* s = world.CreateObject("Segment", &belt->transform());
    s->transform().SetLocalPosition({0.4f, 0.1f, z});
    s->AddComponent<BoxCollider>()->SetSize({2, 0.1f, 1});
    // Kinematic segments are moved by the belt and not pushed back by what they carry.
    s->AddComponent<Rigidbody>()->SetIsKinematic(true);
    segments.push_back(s);
  }
  Rigidbody* rider = Body("Rider", {0, 0.4f, 0}, {0.4f, 0.4f, 0.4f}, 1, true);
  std::vector<float> last;
  for (auto* s : segments) last.push_back(s->transform().localPosition().z);
  int wraps = 0;
  for (int i = 0; i < 120; ++i) {
    world.Frame(kFrame);
    for (size_t k = 0; k < segments.size(); ++k) {
      Vector3 local = segments[k]->transform().localPosition();
      EXPECT_NEAR(local.x, 0.4f, 1e-4);
      EXPECT_NEAR(local.y, 0.1f, 1e-4);
      EXPECT_GE(local.z, -3.0f - 1e-4);
      EXPECT_LE(local.z, 3.0f + 1e-4);
      // Segments only ever move towards higher z, so a drop between two frames means that one has
      // started again.
      if (local.z < last[k]) {
        ++wraps;
        // One frame moves a segment 2/60, about 0.033, so it can be at most that far past the
        // start when it is seen.
        EXPECT_NEAR(local.z, -3.0f, 0.05f) << "starts again at the first position";
      }
      last[k] = local.z;
    }
  }
  // From -2.5 a segment ends at 1.5 and never wraps; from 0 it passes 3 once; from 2.9 it wraps
  // early and then ends near 0.9, well short of a second time.
  EXPECT_EQ(wraps, 2) << "in 2 s the segments travel 4 m: the two starting at 0 and 2.9 pass the end";
  EXPECT_GT(rider->transform().position().x, 1.5f) << "what stands on the segments is carried, by friction";
}

TEST_F(MovingHazards, ARotateTimerMakesOneFullTurnPerIntervalAndStopsAtOnceWhenItsFirstStepStaysInItsStartingDegree) {
  struct Case {
    const char* name;
    float startZ, timer, speed;
    // Each run ends between turns: 5.7 s lies after the third turn ends at 5.5 and before the next
    // at 6, and 1.9 s lies before a second turn at 2.
    double seconds;
    int turns;
    int framesTurning;  // in all
  } cases[] = {
      // Turns begin at 1.5, 3 and 4.5 s and take a second each.
      {"a full turn every 1.5 s", 0.5f, 1.5f, 360, 5.7, 3, 3 * 60},
      // A first step of half a degree from 10.2 stays in degree 10.
      {"a first step too small to leave the starting degree", 10.2f, 1, 30, 1.9, 1, 1},
  };
  float x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* prop = Object("Turner", {x += 10, 0, 0});
    prop->transform().SetRotation(Quaternion::Euler(0, 0, c.startZ));
    auto* turner = prop->AddComponent<rotate_timer>();
    turner->timer = c.timer;
    turner->speed = c.speed;
    int turns = 0, turning = 0;
    bool was = false;
    double start = Time::time;
    while (Time::time < start + c.seconds) {
      world.Frame(kFrame);
      if (turner->rotate) ++turning;
      // The flag falling from true to false marks the end of a turn; was holds its value from the
      // previous frame.
      if (was && !turner->rotate) {
        ++turns;
        // Compared in whole degrees, because the turn ends on reaching the starting degree, not
        // the exact starting angle.
        EXPECT_EQ(std::trunc(prop->transform().eulerAngles().z), std::trunc(c.startZ)) << "back at its degree";
      }
      was = turner->rotate;
    }
    EXPECT_EQ(turns, c.turns);
    // Allows one frame of error per turn.
    EXPECT_NEAR(turning, c.framesTurning, c.turns) << "frames spent turning";
  }
}

TEST_F(MovingHazards, RandomTurningSpeedsAreDrawnFromTheMinimumUpToButNotIncludingTheMaximum) {
  struct Case {
    int min, max;
    std::set<int> drawn;
  } cases[] = {{3, 6, {3, 4, 5}}, {5, 5, {5}}, {-4, -1, {-4, -3, -2}}};
  for (const auto& c : cases) {
    std::set<int> seen;
    // 60 objects with three axes give 180 draws, so missing one of at most three values by chance
    // is practically impossible.
    for (int i = 0; i < 60; ++i) {
      auto* prop = Object("Tumbler")->AddComponent<rotateAllAxis>();
      prop->XspeedMin = prop->YspeedMin = prop->ZspeedMin = c.min;
      prop->XspeedMax = prop->YspeedMax = prop->ZspeedMax = c.max;
      // Called directly, so that the speeds are drawn without running a frame.
      prop->Start();
      seen.insert({prop->xSpeed, prop->ySpeed, prop->zSpeed});
    }
    EXPECT_EQ(seen, c.drawn) << c.min << " to " << c.max;
  }
}

TEST_F(MovingHazards, RandomTurnersTurnEveryPhysicsStepOnlyAboutTheAxesWithASpeedOfOneOrMore) {
  GameObject* prop = Object("Tumbler");
  auto* turner = prop->AddComponent<rotateAllAxis>();
  turner->YspeedMin = 30;
  // The maximum is excluded, so 30 to 31 can only draw 30, which makes the random turner
  // predictable.
  turner->YspeedMax = 31;
  turner->XspeedMin = -5;
  turner->XspeedMax = 1;  // 0 or less: still
  Seconds(1);
  Vector3 f = prop->transform().forward();
  EXPECT_NEAR(f.y, 0, 1e-5) << "no turn about x";
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), f, Vector3::up()), 30, 0.7) << "30 degrees a second about y, per step";
}

TEST_F(MovingHazards, SteadyTurnersAndTravellersMoveAsTheirSpeedsSay) {
  GameObject* spin = Object("Rotator");
  auto* rotator = spin->AddComponent<Rotator>();
  rotator->axis = Axis::X;
  rotator->speed = 90;
  GameObject* gyro = Object("Gyro");
  gyro->AddComponent<RotationController>();
  GameObject* bob = Object("Bobber", {1, 2, 3});
  auto* mover = bob->AddComponent<MovementController>();
  mover->moveX = mover->moveZ = true;
  mover->speed = 2;
  // The large y amplitude would show at once if the unchosen axis moved.
  mover->amplitude = {1.5f, 9, -0.5f};
  GameObject* forward = Object("Forward", {0, 5, 0});
  forward->AddComponent<ileri_git>();
  GameObject* back = Object("Back", {0, 5, 0});
  back->AddComponent<geri_git>();
  Seconds(1);
  // Expected positions use the clock's actual reading, not a nominal 1 s, so rounding in the
  // number of frames does not matter.
  double t = Time::time;
  EXPECT_NEAR(Vector3::Angle(spin->transform().up(), Vector3::up()), 90, 0.5);
  EXPECT_NEAR(Vector3::Dot(spin->transform().right(), Vector3::right()), 1, 1e-4) << "about its own x only";
  Quaternion steady = Quaternion::identity();
  // Turns about different axes do not commute, so the small turns are composed frame by frame; a
  // single Euler(20, 40, 80) would be another rotation.
  for (int i = 0; i < 60; ++i) steady = steady * Quaternion::Euler(20 * kFrame, 40 * kFrame, 80 * kFrame);
  EXPECT_LT(Quaternion::Angle(gyro->transform().rotation(), steady), 0.05f) << "20, 40 and 80 degrees a second";
  float wave = std::sin(static_cast<float>(t) * 2);
  Vector3 at = bob->transform().position();
  EXPECT_NEAR(at.x, 1 + 1.5f * wave, 1e-3);
  EXPECT_NEAR(at.y, 2, 1e-5) << "y not chosen";
  EXPECT_NEAR(at.z, 3 - 0.5f * wave, 1e-3);
  EXPECT_NEAR(forward->transform().position().z, 100 * t, 1e-2);
  EXPECT_NEAR(back->transform().position().z, -100 * t, 1e-2);
}

TEST_F(MovingHazards, ASpinningBarPushesWhatItMeetsThroughThePhysics) {
  Floor();
  Place("arena/spinner");
  Rigidbody* crate = Body("Crate", {2, 0.3f, 0.6f}, {0.4f, 0.6f, 0.4f}, 3, true);
  Seconds(1.5);
  Vector3 at = crate->transform().position();
  // Heights are set to 0 on both sides, so only sideways movement counts.
  EXPECT_GT(Vector3::Distance({at.x, 0, at.z}, {2, 0, 0.6f}), 0.5f) << "the kinematic bar swept it along";
  EXPECT_GT(at.y, 0.0f) << "pushed, not driven through the floor";
}

}  // namespace
}  // namespace arena_test

namespace arena_test {
namespace {

// A slat that starts again at the belt's near end lands by whatever stands there: it is put there, not
// swept the belt's length back in one step (a body standing by the start end was sent off at 140 m/s).
TEST_F(MovingHazards, AConveyorsSlatStartingAgainBesideAFighterDoesNotFlingIt) {
  Floor();
  Place("arena/conveyor");
  // The rider is 0.3 deep: at -3.1 its front reaches -2.95, just over the belt's end, while at
  // -3.3 and -3.5 it stands clear of it.
  for (float z : {-3.1f, -3.3f, -3.5f}) {  // just before the belt's start end, at local z -3
    SCOPED_TRACE(z);
    Rigidbody* rider = Body("Rider", {0, 0.45f, z}, {0.4f, 0.9f, 0.3f}, 40, true);
    float fastest = 0;
    for (int i = 0; i < 240; ++i) {  // 4 s: 8 m of belt, every slat starting again at least once
      world.Frame(kFrame);
      // The peak is taken over every frame, since a fling could be over by the end of the run.
      fastest = std::max(fastest, rider->velocity().magnitude());
    }
    EXPECT_LT(fastest, 5.0f) << "nudged by the belt at most";
    // Switched off so that the next rider, placed only 0.2 m away, does not start inside this one.
    rider->gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace arena_test
