// The spawn rule, checked on every level scene as the game loads it and against the floor its physics
// sees: each spawn point stands on floor with room all around, faces along the longest straight run
// of floor it has, and that run takes a fighter walking straight on at least three seconds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/Markers.hpp"

namespace {

using namespace engine;

// A walking fighter holds about 4.3 m/s on flat floor (the walk tops it up whenever it drops below).
constexpr float kWalkSpeed = 4.3f;
constexpr float kFairSeconds = 3.0f;
// Floor under the body's whole width, and all around the spot it starts on.
constexpr float kHalfWidth = 0.4f;
constexpr float kClearance = 0.9f;  // the generator keeps a metre; the samples lie a tenth apart
constexpr float kStep = 0.05f;
constexpr float kFarthest = 60.0f;
// The spawn's run may fall this far short of the best heading's: the floor map's cells and the
// generator's heading steps differ by a little, not by a wrong way.
constexpr float kLongestShare = 0.95f;

Vector3 Heading(float yawDegrees) {
  float r = yawDegrees * Mathf::Deg2Rad;
  return {std::sin(r), 0, std::cos(r)};
}

/// The floor as rays straight down see it, sampled on a 0.1 m grid whose points lie between the
/// levels' box faces (a ray exactly on a face two boxes share may slip between them), from just above
/// the arena floor to just below it: a pit far below is no floor to start on.
class SampledFloor {
 public:
  static constexpr float kCell = 0.1f;
  static constexpr float kReach = 40.0f;

  explicit SampledFloor(PhysicsWorld& physics) : cells_(kSide * kSide) {
    for (int iz = 0; iz < kSide; ++iz)
      for (int ix = 0; ix < kSide; ++ix) {
        Vector3 top{Coordinate(ix), 1.0f, Coordinate(iz)};
        cells_[iz * kSide + ix] =
            physics.Raycast(top, {0, -1, 0}, 1.5f, 1u << 0, QueryTriggerInteraction::Ignore).has_value();
      }
  }
  bool At(Vector3 p) const {
    int ix = Index(p.x), iz = Index(p.z);
    return ix >= 0 && iz >= 0 && ix < kSide && iz < kSide && cells_[iz * kSide + ix];
  }

 private:
  static constexpr int kSide = static_cast<int>(2 * kReach / kCell);
  static float Coordinate(int i) { return -kReach + (static_cast<float>(i) + 0.5f) * kCell; }
  static int Index(float v) { return static_cast<int>(std::floor((v + kReach) / kCell)); }
  std::vector<char> cells_;
};

/// Straight on from `from` along `yaw` until some part of the body's width has no floor below.
float FloorRun(const SampledFloor& floor, Vector3 from, float yaw) {
  Vector3 ahead = Heading(yaw);
  Vector3 side{ahead.z * kHalfWidth, 0, -ahead.x * kHalfWidth};
  for (float s = 0; s < kFarthest; s += kStep) {
    Vector3 at = from + ahead * s;
    if (!floor.At(at) || !floor.At(at + side) || !floor.At(at - side)) return s;
  }
  return kFarthest;
}

struct Spawn {
  std::string name;
  Vector3 at;
  float yaw;
};

class LevelSpawns : public ::testing::TestWithParam<std::string> {
 protected:
  std::unique_ptr<World> world;

  void SetUp() override {
    Time::Reset();
    Log::SetConsole(false);
    std::vector<std::string> faults;
    ProjectSettings::Get().Load(Assets::root() + "/project.json", faults);
    GameManager_A::firstt = false;  // stay in the scene asked for
    world = std::make_unique<World>();
  }
  void TearDown() override {
    world.reset();
    GameManager_A::gameManager = nullptr;
    Time::Reset();
  }
  std::vector<Spawn> Spawns() {
    std::vector<Spawn> out;
    for (auto* p : world->FindObjectsOfType<SpawnPoint>())
      out.push_back({p->gameObject().name, p->transform().position(), p->transform().eulerAngles().y});
    return out;
  }
};

TEST_P(LevelSpawns, EverySpawnGivesAFairStart) {
  ASSERT_TRUE(world->service<SceneManager>().LoadNow(GetParam()));
  world->FixedStepOnce();
  SampledFloor floor(world->service<PhysicsWorld>());
  std::vector<Spawn> spawns = Spawns();
  ASSERT_GE(spawns.size(), 7u) << "a spawn for every fighter of the scene";
  for (const Spawn& s : spawns) {
    SCOPED_TRACE(GetParam() + " " + s.name);
    EXPECT_TRUE(floor.At(s.at)) << "on floor";
    for (int a = 0; a < 360; a += 45)
      EXPECT_TRUE(floor.At(s.at + Heading(static_cast<float>(a)) * kClearance)) << "floor at " << a << " degrees";
    float run = FloorRun(floor, s.at, s.yaw);
    EXPECT_GE(run, kWalkSpeed * kFairSeconds) << "walking straight on reaches the edge too soon";
    float best = 0;
    for (int a = 0; a < 360; ++a) best = std::max(best, FloorRun(floor, s.at, static_cast<float>(a)));
    EXPECT_GE(run, kLongestShare * best) << "facing " << s.yaw << " while a longer run lies elsewhere";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMatchScene, LevelSpawns,
                         ::testing::Values("garage", "Level1", "Level2", "Level3", "Level4", "Level5", "Level6",
                                           "Level7", "Level8", "Level9", "Level10", "Level11", "Level12", "Level13",
                                           "Level14", "Level15"),
                         [](const auto& info) { return info.param; });

}  // namespace
