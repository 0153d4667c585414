// The opponents' heading rule on floors drawn as predicates: room ahead before the last metre, the
// heading chosen when the wanted one has none, a hazard's reach kept clear as an edge, and the path
// corner walked to.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/math.hpp"
#include "game/match/AIController_Steering.hpp"

namespace {

using ai_steering::FloorAt;
using engine::Vector3;

// A 10 m square, the same with a 2 m hole in the middle, and a bridge 2.4 m wide.
const FloorAt kSquare = [](Vector3 p) { return std::fabs(p.x) < 5 && std::fabs(p.z) < 5; };
const FloorAt kHoled = [](Vector3 p) { return kSquare(p) && !(std::fabs(p.x) < 1 && std::fabs(p.z) < 1); };
const FloorAt kBridge = [](Vector3 p) { return std::fabs(p.x) < 1.2f && std::fabs(p.z) < 10; };

ai_steering::Settings Rule() {
  ai_steering::Settings s;
  s.edgeMargin = 1.0f;
  s.lookAhead = 3.0f;
  s.sampleStep = 0.5f;
  s.sweepStep = 15.0f;
  return s;
}

float Off(float a, float b) { return std::fabs(engine::Mathf::DeltaAngle(a, b)); }

TEST(AiSteering, RoomEndsWhereTheLastMetreBegins) {
  struct Case {
    const char* what;
    const FloorAt& floor;
    Vector3 from;
    float yaw, room;
  };
  const Case cases[] = {
      {"open floor", kSquare, {0, 0, 0}, 0, 3.0f},
      {"an edge three metres ahead", kSquare, {0, 0, 2}, 0, 2.0f},
      {"along an edge half a metre off", kSquare, {4.5f, 0, 0}, 0, 0.0f},
      {"away from that edge", kSquare, {4.5f, 0, 0}, -90, 3.0f},
      {"aslant into a corner", kSquare, {2.5f, 0, 2.5f}, 45, 2.5f},
      {"towards a hole", kHoled, {0, 0, -3.5f}, 0, 2.0f},
      {"along a bridge", kBridge, {0, 0, 0}, 0, 3.0f},
      {"across a bridge", kBridge, {0, 0, 0}, 90, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(ai_steering::Room(c.floor, c.from, c.yaw, Rule()), c.room) << c.what;
}

TEST(AiSteering, TheWantedHeadingGivesWayToTheNearestClearOne) {
  struct Case {
    const char* what;
    const FloorAt& floor;
    Vector3 from;
    float wanted;
    float expected, orExpected, within;
  };
  const Case cases[] = {
      {"clear: kept", kSquare, {0, 0, 0}, 30, 30, 30, 0},
      {"an edge ahead: along it, either way", kSquare, {0, 0, 3.5f}, 0, 90, -90, 1},
      {"into a corner: back out", kSquare, {4, 0, 4}, 45, -135, -135, 35},
      {"across a bridge: along it", kBridge, {0, 0, 0}, 90, 0, 180, 1},
      {"at a hole: round it", kHoled, {0, 0, -2.5f}, 0, 90, -90, 30},
  };
  for (const Case& c : cases) {
    float yaw = ai_steering::SafeYaw(c.floor, c.from, c.wanted, Rule());
    EXPECT_LE(std::fmin(Off(yaw, c.expected), Off(yaw, c.orExpected)), c.within) << c.what << ": " << yaw;
  }
}

TEST(AiSteering, NowhereClearTheRoomiestHeadingWins) {
  // A 2 m square: no heading keeps a metre of floor, and the wanted one has none at all.
  const FloorAt tiny = [](Vector3 p) { return std::fabs(p.x) < 1 && std::fabs(p.z) < 1; };
  Vector3 from{0, 0, 0.5f};
  float yaw = ai_steering::SafeYaw(tiny, from, 0, Rule());
  float room = ai_steering::Room(tiny, from, yaw, Rule());
  for (float other = -180; other < 180; other += 15)
    EXPECT_GE(room, ai_steering::Room(tiny, from, other, Rule())) << other;
}

// A hazard's reach 2 m square, 2 to 4 m ahead of the middle of the 10 m square, its corners given
// clockwise; the same anticlockwise.
const ai_steering::Outline kReach = {{-1, 0, 2}, {-1, 0, 4}, {1, 0, 4}, {1, 0, 2}};
const ai_steering::Outline kReachOtherWay = {{-1, 0, 2}, {1, 0, 2}, {1, 0, 4}, {-1, 0, 4}};

TEST(AiSteering, HowFarOutsideAReachAPointLies) {
  struct Case {
    const char* what;
    Vector3 p;
    float outside;
  };
  const Case cases[] = {
      {"in front", {0, 0, 0}, 2},      {"to the side, up high", {3, 7, 3}, 2}, {"aslant off a corner", {2, 0, 5}, 1},
      {"on a side", {1, 0, 3}, 0},     {"inside, near a side", {0, 0, 2.25f}, -0.25f},
  };
  for (const Case& c : cases)
    for (const ai_steering::Outline* outline : {&kReach, &kReachOtherWay})
      EXPECT_NEAR(ai_steering::Outside(*outline, c.p), c.outside, 1e-5f) << c.what;
}

TEST(AiSteering, AHazardsReachIsKeptClearLikeAnEdge) {
  const ai_steering::KeepOuts hazards = {kReach};
  ai_steering::Settings s = Rule();
  s.hazardMargin = 0.8f;
  struct Case {
    const char* what;
    Vector3 from;
    float yaw, room;
  };
  const Case rooms[] = {
      {"straight at it: stops short of the margin", {0, 0, 0}, 0, 1.0f},
      {"away from it", {0, 0, 0}, 180, 3.0f},
      {"past it, clear of the margin", {2.5f, 0, 0}, 0, 3.0f},
      {"inside it, deeper", {0, 0, 2.2f}, 0, 0.0f},
      {"inside it, out the near side", {0, 0, 2.2f}, 180, 3.0f},
      {"within the margin, away", {1.5f, 0, 3}, 90, 2.5f},
  };
  for (const Case& c : rooms) EXPECT_FLOAT_EQ(ai_steering::Room(kSquare, c.from, c.yaw, s, hazards), c.room) << c.what;

  struct Turn {
    const char* what;
    Vector3 from;
    float wanted, expected, orExpected, within;
  };
  const Turn turns[] = {
      {"walking at it: turns off, either way", {0, 0, 0}, 0, 60, -60, 1},
      {"aslant at it: turns the near way", {-0.5f, 0, 0}, 15, 75, 75, 1},
      {"beside it: kept", {-2.5f, 0, 0}, 0, 0, 0, 0},
  };
  for (const Turn& c : turns) {
    float yaw = ai_steering::SafeYaw(kSquare, c.from, c.wanted, s, hazards);
    EXPECT_LE(std::fmin(Off(yaw, c.expected), Off(yaw, c.orExpected)), c.within) << c.what << ": " << yaw;
  }
  // Hemmed in by reaches half a metre off on three sides and two and a half to its right: some room
  // that way, none clear; the wanted way (the navigation path's) is kept rather than the roomiest.
  auto box = [](float x0, float x1, float z0, float z1) {
    return ai_steering::Outline{{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
  };
  const ai_steering::KeepOuts hemmedIn = {box(-3, -0.5f, -3, 3), box(2.5f, 4, -3, 3), box(-0.5f, 2.5f, 0.5f, 3),
                                          box(-0.5f, 2.5f, -3, -0.5f)};
  ai_steering::Settings wide = s;
  wide.hazardMargin = 1.2f;
  EXPECT_GT(ai_steering::Room(kSquare, {0, 0, 0}, 90, wide, hemmedIn), 0.0f) << "some room to the right";
  EXPECT_FLOAT_EQ(ai_steering::SafeYaw(kSquare, {0, 0, 0}, 0, wide, hemmedIn), 0.0f);
  // Caught inside, the way chosen goes nowhere deeper.
  Vector3 inside{0.3f, 0, 2.4f};
  float yaw = ai_steering::SafeYaw(kSquare, inside, 0, s, hazards);
  for (float walked = 0.5f; walked <= s.lookAhead; walked += 0.5f)
    EXPECT_GE(ai_steering::Outside(kReach, inside + ai_steering::Heading(yaw) * walked), ai_steering::Outside(kReach, inside))
        << yaw << " at " << walked;
}

TEST(AiSteering, TheCornerToWalkToIsTheFirstBeyondReach) {
  struct Case {
    const char* what;
    std::vector<Vector3> path;
    Vector3 expected;
  };
  const Vector3 fallback{9, 0, 9};
  const Case cases[] = {
      {"no path: the goal itself", {}, fallback},
      {"the start, then a corner", {{0, 0, 0}, {0, 0, 4}, {3, 0, 4}}, {0, 0, 4}},
      {"a corner within reach is passed", {{0, 0, 0}, {0, 0, 0.8f}, {3, 0, 4}}, {3, 0, 4}},
      {"height does not count", {{0, 0, 0}, {0, 5, 0.5f}, {2, 0, 0}}, {2, 0, 0}},
      {"the whole path within reach", {{0, 0, 0}, {0.5f, 0, 0}}, fallback},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ai_steering::NextCorner(c.path, {0, 0, 0}, 1.0f, fallback), c.expected) << c.what;
}

}  // namespace
