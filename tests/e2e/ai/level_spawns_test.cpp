// The spawn rule, checked on every level scene as the game loads it and against the floor its physics
// sees: each spawn point stands on floor with room all around, faces along the longest straight run
// of floor it has, and that run takes a fighter walking straight on at least three seconds. What
// stands on the arena (its hazards, breakables and props) counts as an edge: its ground, the ground
// it acts on and the ground it sweeps through are no floor to start on or walk into.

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
#include "engine/nav/nav_mesh_carve.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/arena/TurningProps.hpp"
#include "game/arena/Travellers.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/Markers.hpp"

namespace {

using namespace engine;

// A walking fighter holds about 4.3 m/s on flat floor (the walk tops it up whenever it drops below).
constexpr float kWalkSpeed = 4.3f;
constexpr float kFairSeconds = 3.0f;
// Floor under the body's whole width, and all around the spot it starts on.
constexpr float kHalfWidth = 0.4f;
// A run that just grazes a hole or a hazard passes or stops on a map cell's worth of width: the
// spawn's own run is measured a cell narrower and the best heading's a cell wider, so that the
// floor map's grain never counts against the generator's exact plan.
constexpr float kGrain = 0.1f;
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

/// The ground one thing on the arena takes, seen from above, as a level rectangle.
struct Footprint {
  float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
  void Add(Vector3 p) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
  }
  bool Holds(Vector3 p) const { return p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1; }
};

// The generator keeps this much more round each hazard's reach.
constexpr float kHazardMargin = 0.3f;

std::vector<Vector3> Corners(const Collider& c) {
  Vector3 lo, hi;
  c.GetBounds(lo, hi);
  return {{lo.x, 0, lo.z}, {hi.x, 0, lo.z}, {lo.x, 0, hi.z}, {hi.x, 0, hi.z}};
}

/// What one object on the arena takes: its colliders and the ground left out of the navigation mesh
/// for it, swept round a spinner's hub and along a ram's run.
Footprint FootprintOf(GameObject& thing) {
  Footprint f;
  for (Collider* c : thing.GetComponentsInChildren<Collider>())
    for (Vector3 p : Corners(*c)) f.Add(p);
  for (NavMeshCarve* carve : thing.GetComponentsInChildren<NavMeshCarve>())
    for (int i = 0; i < 8; ++i) {
      Vector3 half = carve->size * 0.5f;
      Vector3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
      f.Add(carve->transform().TransformPoint(carve->center + corner));
    }
  for (Rotator* spin : thing.GetComponentsInChildren<Rotator>()) {
    if (spin->axis != Axis::Y) continue;
    Vector3 hub = spin->transform().position();
    float reach = 0;
    for (Collider* c : spin->GetComponentsInChildren<Collider>())
      for (Vector3 p : Corners(*c)) reach = std::max(reach, std::hypot(p.x - hub.x, p.z - hub.z));
    f.Add(hub + Vector3(reach, 0, reach)), f.Add(hub - Vector3(reach, 0, reach));
  }
  for (MovementController* ram : thing.GetComponentsInChildren<MovementController>()) {
    Vector3 run{ram->moveX ? std::abs(ram->amplitude.x) : 0, 0, ram->moveZ ? std::abs(ram->amplitude.z) : 0};
    Footprint still = f;
    f.Add({still.x0 - run.x, 0, still.z0 - run.z}), f.Add({still.x1 + run.x, 0, still.z1 + run.z});
  }
  f.x0 -= kHazardMargin, f.x1 += kHazardMargin, f.z0 -= kHazardMargin, f.z1 += kHazardMargin;
  return f;
}

/// Everything the level generator stood on the arena (under one object).
std::vector<Footprint> Hazards(World& world) {
  std::vector<Footprint> out;
  if (GameObject* group = world.Find("Tehlikeler"))
    for (Transform* child : group->transform().children()) out.push_back(FootprintOf(child->gameObject()));
  return out;
}

/// The floor as rays straight down see it, sampled on a 0.1 m grid whose points lie between the
/// levels' box faces (a ray exactly on a face two boxes share may slip between them), from just above
/// the arena floor to just below it: a pit far below is no floor to start on.
class SampledFloor {
 public:
  static constexpr float kCell = 0.1f;
  static constexpr float kReach = 40.0f;

  SampledFloor(PhysicsWorld& physics, const std::vector<Footprint>& hazards) : cells_(kSide * kSide) {
    for (int iz = 0; iz < kSide; ++iz)
      for (int ix = 0; ix < kSide; ++ix) {
        Vector3 top{Coordinate(ix), 1.0f, Coordinate(iz)};
        bool hazard = std::any_of(hazards.begin(), hazards.end(), [&](const Footprint& f) { return f.Holds(top); });
        cells_[iz * kSide + ix] =
            !hazard && physics.Raycast(top, {0, -1, 0}, 1.5f, 1u << 0, QueryTriggerInteraction::Ignore).has_value();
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
float FloorRun(const SampledFloor& floor, Vector3 from, float yaw, float halfWidth) {
  Vector3 ahead = Heading(yaw);
  Vector3 side{ahead.z * halfWidth, 0, -ahead.x * halfWidth};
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
  SampledFloor floor(world->service<PhysicsWorld>(), Hazards(*world));
  std::vector<Spawn> spawns = Spawns();
  ASSERT_GE(spawns.size(), 7u) << "a spawn for every fighter of the scene";
  for (const Spawn& s : spawns) {
    SCOPED_TRACE(GetParam() + " " + s.name);
    EXPECT_TRUE(floor.At(s.at)) << "on floor";
    for (int a = 0; a < 360; a += 45)
      EXPECT_TRUE(floor.At(s.at + Heading(static_cast<float>(a)) * kClearance)) << "floor at " << a << " degrees";
    float run = FloorRun(floor, s.at, s.yaw, kHalfWidth - kGrain);
    EXPECT_GE(run, kWalkSpeed * kFairSeconds) << "walking straight on reaches the edge too soon";
    float best = 0;
    for (int a = 0; a < 360; ++a) best = std::max(best, FloorRun(floor, s.at, static_cast<float>(a), kHalfWidth + kGrain));
    EXPECT_GE(run, kLongestShare * best) << "facing " << s.yaw << " while a longer run lies elsewhere";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMatchScene, LevelSpawns,
                         ::testing::Values("garage", "Level1", "Level2", "Level3", "Level4", "Level5", "Level6",
                                           "Level7", "Level8", "Level9", "Level10", "Level11", "Level12", "Level13",
                                           "Level14", "Level15"),
                         [](const auto& info) { return info.param; });

}  // namespace
