// The chase shot on the levels as the game loads them, measured through the camera's own projection
// against the floor: wherever the player stands (the middle, by the near and the far edge, in the
// corners, at a ring's hole) at most a fifth of the screen shows no floor, the player's nearest
// opponents are in view, and the player stays in the lower third of the screen except over the last
// metres before the far edge, where no shot from behind could keep the void off the screen with the
// player that low: there it rises, still fully in view. Where no lean at all holds the fifth (the
// player at the far edge facing it, looking across a ring's hole, in a corner), the shot shows the
// least sky any lean shows, the player whole and below the top bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/Kamera_A.hpp"
#include "game/match/Kamera_A_framing.hpp"

namespace {

using namespace engine;

constexpr float kPelvis = 0.95f;
// The fine grid the sky is measured on here, much finer than the one the camera leans by.
constexpr int kColumns = 27, kRows = 48;
// Where two opponents may stand beside the player, nearest first: the first two on floor are framed.
const Vector3 kOpponentPlaces[] = {{-2, 0, -1.5f}, {2, 0, -1.5f}, {-2.5f, 0, 0.5f}, {2.5f, 0, 0.5f},
                                   {0, 0, -2.5f}, {-1.5f, 0, 2}, {1.5f, 0, 2}};

// How high on the screen the player may stand: in the lower third; a little higher where keeping its
// opponents in view from far enough back would show too much void beyond the floor; up to the top of
// the lean over the last metres before the far edge.
constexpr float kThird = 1.0f / 3.0f, kBelowMiddle = 0.55f, kTop = 0.7f;

struct Case {
  const char* level;
  const char* where;
  float x, z;           // the player's place; the camera looks along +z
  bool skyHeld;         // at most maxSky; where no shot can hold it (the very edge, a corner, across a
                        // ring's hole) at most a third and no more than the usual shot shows
  float playerAtMost;   // the player's pelvis at most this high on the screen
};

const Case kCases[] = {
    {"Level1", "middle", 0, 0, true, kThird},
    {"Level1", "by the near edge", 0, -7, true, kThird},
    {"Level1", "by a side edge", 7, 0, true, kBelowMiddle},
    {"Level1", "near corner", -7, -7, false, kThird},
    {"Level1", "4 m from the far edge", 0, 4, true, kBelowMiddle},
    {"Level1", "2 m from the far edge", 0, 6, true, kTop},
    {"Level1", "at the far edge", 0, 7.5f, false, kTop},
    {"Level1", "far corner", 7, 7, false, kTop},
    {"Level5", "ring, near side", 0, -8.5f, true, kBelowMiddle},
    {"Level5", "ring, at the hole, looking across it", 0, -4.5f, false, kThird},
    {"Level5", "ring, beyond the hole", 0, 5, true, kThird},
    {"Level5", "ring, side", -8.5f, 0, true, kThird},
    {"Level5", "ring, far side", 0, 8.5f, true, kBelowMiddle},
    {"Level5", "ring, at the far edge", 0, 12.4f, false, kTop},
    {"Level5", "ring, far diagonal", 6.5f, 6.5f, true, kBelowMiddle},
    {"Level15", "ring, near side", 0, -12.5f, true, kBelowMiddle},
    {"Level15", "ring, at the hole, looking across it", 0, -8.5f, false, kTop},
    {"Level15", "ring, side", 12.5f, 0, true, kThird},
    {"Level15", "ring, far side", 0, 12.5f, true, kThird},
    {"Level15", "ring, 1 m from the far edge", 0, 16, true, kTop},
    {"Level15", "ring, far diagonal", 9, 9, true, kBelowMiddle},
};

bool OnFloor(PhysicsWorld& physics, Vector3 at) {
  return physics.Raycast(at + Vector3::up() * 2, Vector3::down(), 5, 1u, QueryTriggerInteraction::Ignore).has_value();
}

/// The two nearest of the places beside the player that are on the arena.
std::vector<Vector3> NearestOnFloor(PhysicsWorld& physics, Vector3 at) {
  std::vector<Vector3> opponents;
  for (Vector3 offset : kOpponentPlaces)
    if (opponents.size() < 2 && OnFloor(physics, at + offset)) opponents.push_back(at + offset);
  return opponents;
}

// The sky as the physics sees it: the same grid of rays through the screen, each cast through the
// physics world. The camera measures on its floor map instead; the two must agree.
float RaySky(PhysicsWorld& physics, const Kamera_A& cam, const Kamera_A::Shot& shot, int columns, int rows) {
  const Camera* lens = cam.GetComponent<Camera>();
  const float tanV = std::tan(lens->fieldOfView * 0.5f * Mathf::Deg2Rad);
  int misses = 0;
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) {
      float x = (c + 0.5f) / columns * 2 - 1, y = (r + 0.5f) / rows * 2 - 1;
      Vector3 ray = shot.rotation * Vector3(x * tanV * lens->aspect(), y * tanV, 1).normalized();
      if (!physics.Raycast(shot.position, ray, 200, 1u, QueryTriggerInteraction::Ignore)) ++misses;
    }
  return static_cast<float>(misses) / static_cast<float>(columns * rows);
}

/// The least sky any lean shows, on the fine grid.
float LeastSky(const Kamera_A& cam, Vector3 at, const std::vector<Vector3>& opponents) {
  float least = 1;
  for (float steps = 0; steps <= Kamera_A::kMostLean + 1e-4f; steps += 0.125f)
    for (float aside : {-1.0f, 0.0f, 1.0f})
      least = std::min(least, cam.SkyFraction(cam.ChaseShot(at, opponents, {steps, aside}), kColumns, kRows));
  return least;
}

class ChaseCameraOnLevels : public ::testing::Test {
 protected:
  std::unique_ptr<World> world;
  std::string loaded;

  void SetUp() override {
    Time::Reset();
    Log::SetConsole(false);
    std::vector<std::string> faults;
    ProjectSettings::Get().Load(Assets::root() + "/project.json", faults);
    GameManager_A::firstt = false;  // stay in the scene asked for
  }
  void TearDown() override {
    world.reset();
    GameManager_A::gameManager = nullptr;
    Time::Reset();
  }
  Kamera_A* Load(const std::string& level) {
    if (loaded != level) {
      world.reset();
      GameManager_A::gameManager = nullptr;
      world = std::make_unique<World>();
      if (!world->service<SceneManager>().LoadNow(level)) return nullptr;
      world->Frame(1.0f / 60);  // every component started
      loaded = level;
    }
    auto cameras = world->FindObjectsOfType<Kamera_A>();
    return cameras.empty() ? nullptr : cameras.front();
  }
  /// The case's level loaded, its camera, the player's place and the opponents beside it.
  struct Place {
    Kamera_A* cam = nullptr;
    Vector3 at;
    std::vector<Vector3> opponents;
  };
  Place Stand(const Case& c) {
    Place p{Load(c.level), {c.x, kPelvis, c.z}, {}};
    if (p.cam) p.opponents = NearestOnFloor(world->service<PhysicsWorld>(), p.at);
    return p;
  }
};

TEST_F(ChaseCameraOnLevels, AtMostAFifthSkyThePlayerLowAndItsNearestOpponentsInView) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.level) + ", " + c.where);
    const auto [cam, at, opponents] = Stand(c);
    ASSERT_NE(cam, nullptr);
    ASSERT_TRUE(OnFloor(world->service<PhysicsWorld>(), at)) << "the place is on the arena";

    const Kamera_A::Lean lean = cam->SettledLean(at, opponents);
    const Kamera_A::Shot shot = cam->ChaseShot(at, opponents, lean);
    const float sky = cam->SkyFraction(shot, kColumns, kRows);
    const float least = LeastSky(*cam, at, opponents);
    if (c.skyHeld) {
      EXPECT_LE(sky, cam->maxSky);
      // As little as it must, as it settles and from the first ask on: a step less, or the player back
      // in the middle, is not clear.
      for (Kamera_A::Lean l : {lean, cam->LeanAwayFromSky(at, opponents)}) {
        ASSERT_TRUE(cam->IsClear(cam->ChaseShot(at, opponents, l)));
        if (l.steps > 0)
          EXPECT_FALSE(cam->IsClear(cam->ChaseShot(at, opponents, {l.steps - 0.125f, l.aside}))) << "a step less";
        if (l.aside != 0) EXPECT_FALSE(cam->IsClear(cam->ChaseShot(at, opponents, {l.steps, 0}))) << "in the middle";
      }
    } else {
      // The leans are chosen on the camera's coarser grid: within a few hundredths of the least.
      EXPECT_GT(least, cam->maxSky) << "no lean holds the bound here";
      EXPECT_LE(sky, least + 0.03f) << "the least sky any lean shows";
    }

    camera_framing::View view;
    view.rotation = shot.rotation;
    view.fieldOfView = cam->GetComponent<Camera>()->fieldOfView;
    view.aspect = cam->GetComponent<Camera>()->aspect();
    const auto player = camera_framing::Project(view, shot.position, at);
    const auto head = camera_framing::Project(view, shot.position, at + Vector3::up() * 0.85f);
    const auto feet = camera_framing::Project(view, shot.position, at + Vector3::down() * kPelvis);
    ASSERT_TRUE(player.inFront && head.inFront && feet.inFront);
    EXPECT_LT(std::fabs(player.x), 0.35f) << "across the middle of the screen";
    EXPECT_GE(feet.height, 0.0f);
    EXPECT_LE(head.height, cam->framedHighest) << "the whole player in view, below the top bar";
    EXPECT_LE(player.height, c.playerAtMost);
    EXPECT_GE(player.height, cam->playerOnScreen - 1e-3f) << "never below where the usual shot puts it";
    ASSERT_FALSE(opponents.empty());
    const auto nearest = camera_framing::Project(view, shot.position, opponents.front());
    EXPECT_TRUE(nearest.inFront && std::fabs(nearest.x) <= 1 && nearest.height >= 0 && nearest.height <= 1)
        << "the nearest opponent in view";
    if (opponents.size() > 1) {
      const auto second = camera_framing::Project(view, shot.position, opponents[1]);
      EXPECT_TRUE(second.inFront && std::fabs(second.x) <= 1 && second.height >= 0 && second.height <= 1)
          << "the second nearest in view";
    }
  }
}

// The camera measures its sky on its floor map, not through the physics: on every place of the table,
// the usual shot, the one it leans to and the most leaning one show the same sky both ways, to within
// a row of the fine grid's rays along an edge the map places up to half a cell off.
TEST_F(ChaseCameraOnLevels, TheFloorMapShowsTheSkyThePhysicsShows) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.level) + ", " + c.where);
    const auto [cam, at, opponents] = Stand(c);
    ASSERT_NE(cam, nullptr);
    auto& physics = world->service<PhysicsWorld>();
    for (Kamera_A::Lean lean : {Kamera_A::Lean{}, cam->SettledLean(at, opponents), Kamera_A::Lean{Kamera_A::kMostLean, 1}}) {
      const Kamera_A::Shot shot = cam->ChaseShot(at, opponents, lean);
      EXPECT_NEAR(cam->SkyFraction(shot, kColumns, kRows), RaySky(physics, *cam, shot, kColumns, kRows), 1.0f / kRows)
          << "leaning " << lean.steps << " aside " << lean.aside;
    }
  }
}

}  // namespace
