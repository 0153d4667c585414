// Real fighters, many at once: 7, 14, 28 and 56 copies of the fighter templates on the sandbox's floor,
// every other one walking (the player's template walks ahead by itself) and the rest standing (the
// opponents' templates, without a target, keep their balance in place). Each fighter has a lane of its
// own, so no two touch and the physics has the same work per fighter at every size: what grows faster
// than the number of fighters is ours. One fixed step a frame; the figure is the whole frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "game/player/PlayerController_A.hpp"

using namespace engine;

namespace {

constexpr int kSizes[] = {7, 14, 28, 56};
constexpr float kLaneWidth = 4.0f;
constexpr float kStartZ = -100.0f;  // walkers stay on the floor (it reaches 120 m out) and away from its props
constexpr int kSettleFrames = 60;
constexpr int kMeasuredFrames = 250;

const char* const kStanding[] = {"fighter/opponent",   "fighter/PlayerAI_7",  "fighter/PlayerAI_8", "fighter/PlayerAI_9",
                                 "fighter/PlayerAI_10", "fighter/PlayerAI_11", "fighter/PlayerAI_12"};

struct Measured {
  double frameNs = 0, physicsNs = 0;
  int fighters = 0;
};
Measured measured[std::size(kSizes)];

bool LoadCrowd(World& world, int fighters) {
  std::vector<std::string> faults;
  ProjectSettings::Get().Load(Assets::root() + "/project.json", faults);
  if (!world.service<SceneManager>().LoadNow("sandbox")) return false;
  // The sandbox's own four fighters stand in the middle: the crowd replaces them.
  for (auto* f : world.FindObjectsOfType<PlayerController_A>()) world.Destroy(&f->transform().root().gameObject());
  world.Frame(Time::fixedDeltaTime);
  for (int i = 0; i < fighters; ++i) {
    const char* name = i % 2 == 0 ? "fighter/player" : kStanding[(i / 2) % std::size(kStanding)];
    auto* prefab = SceneFile::Template(name);
    if (!prefab) return false;
    float x = (static_cast<float>(i) - 0.5f * static_cast<float>(fighters - 1)) * kLaneWidth;
    world.Instantiate(*prefab->root(), Vector3(x, 0, kStartZ), Quaternion::identity());
  }
  for (int i = 0; i < kSettleFrames; ++i) world.Frame(Time::fixedDeltaTime);
  return static_cast<int>(world.FindObjectsOfType<PlayerController_A>().size()) == fighters;
}

void FighterCrowd(benchmark::State& state) {
  const size_t index = static_cast<size_t>(state.range(0));
  const int fighters = kSizes[index];
  Time::Reset();
  World world;
  if (!LoadCrowd(world, fighters)) {
    state.SkipWithError("the crowd did not load");
    return;
  }
  const PhysicsStepTimes before = world.service<PhysicsWorld>().stepTimes();
  std::vector<PlayerController_A*> crowd = world.FindObjectsOfType<PlayerController_A>();
  std::vector<float> startZ;
  for (auto* f : crowd) startZ.push_back(f->transform().position().z);
  for (auto _ : state) world.Frame(Time::fixedDeltaTime);
  // What the crowd did meanwhile: the walkers' mean distance, and how many still stand.
  double walked = 0;
  int walkers = 0, standing = 0;
  for (size_t i = 0; i < crowd.size(); ++i) {
    const Transform& body = crowd[i]->transform();
    if (!crowd[i]->isAI) {
      walked += body.position().z - startZ[i];
      ++walkers;
    }
    if (crowd[i]->kafa && crowd[i]->kafa->transform().position().y > body.position().y) ++standing;
  }
  state.counters["walked_m"] = walkers ? walked / walkers : 0;
  state.counters["upright"] = standing;
  const PhysicsStepTimes& after = world.service<PhysicsWorld>().stepTimes();
  double steps = static_cast<double>(after.steps - before.steps);
  Measured& m = measured[index];
  m.fighters = fighters;
  m.physicsNs = steps > 0 ? (after.stepSeconds - before.stepSeconds) * 1e9 / steps : 0;
  state.counters["fighters"] = fighters;
  state.counters["physics_us"] = m.physicsNs / 1e3;
  state.SetLabel(std::to_string(fighters) + " fighters");
}
BENCHMARK(FighterCrowd)->DenseRange(0, 3)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

BRAWL_BENCH_FINISH([] {
  using brawl::bench::Report;
  for (size_t i = 0; i < std::size(kSizes); ++i) {
    measured[i].frameNs = brawl::bench::NanosecondsOf("FighterCrowd/" + std::to_string(i) + "/iterations:" +
                                                      std::to_string(kMeasuredFrames));
    if (measured[i].frameNs <= 0) return;
    Report("fighter crowd frame " + std::to_string(kSizes[i]) + " fighters", measured[i].frameNs / 1e3, "us");
  }
  const Measured& first = measured[0];
  const Measured& last = measured[std::size(kSizes) - 1];
  double growth = std::log(static_cast<double>(last.fighters) / first.fighters);
  // Whole frame, then the physics step alone: cost ~ fighters^exponent.
  Report("fighter growth exponent", std::log(last.frameNs / first.frameNs) / growth);
  if (first.physicsNs > 0 && last.physicsNs > 0)
    Report("fighter physics growth exponent", std::log(last.physicsNs / first.physicsNs) / growth);
});

}  // namespace
