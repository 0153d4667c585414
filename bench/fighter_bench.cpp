// Seven fighters in the sandbox: one fixed step with their logic against the same bodies with the
// fighters' components switched off (physics alone).

#include <benchmark/benchmark.h>

#include "bench/figures.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/piernasmov.hpp"

using namespace engine;

namespace {

/// The sandbox with three more opponents: seven fighters.
void LoadSevenFighters(World& world) {
  std::vector<std::string> faults;
  ProjectSettings::Get().Load(Assets::root() + "/project.json", faults);
  world.service<SceneManager>().LoadNow("sandbox");
  float x = -9;
  for (const char* name : {"fighter/PlayerAI_9", "fighter/PlayerAI_10", "fighter/PlayerAI_11"}) {
    if (auto* prefab = SceneFile::Template(name))
      world.Instantiate(*prefab->root(), Vector3(x, 0, -4), Quaternion::identity());
    x += 9;
  }
  for (int i = 0; i < 60; ++i) world.Frame(Time::fixedDeltaTime);
}

void FighterStep(benchmark::State& state, bool logic) {
  Time::Reset();
  World world;
  LoadSevenFighters(world);
  if (!logic) {
    for (auto* c : world.FindObjectsOfType<PlayerController_A>()) c->SetEnabled(false);
    for (auto* c : world.FindObjectsOfType<piernasmov>()) c->SetEnabled(false);
  }
  for (auto _ : state) world.Frame(Time::fixedDeltaTime);  // one fixed step a frame
  state.counters["fighters"] = static_cast<double>(world.FindObjectsOfType<PlayerController_A>().size());
}

void SevenFightersWithLogic(benchmark::State& state) { FighterStep(state, true); }
void SevenFightersPhysicsOnly(benchmark::State& state) { FighterStep(state, false); }
BENCHMARK(SevenFightersWithLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(SevenFightersPhysicsOnly)->Unit(benchmark::kMicrosecond);

BRAWL_BENCH_FINISH([] {
  double withLogic = brawl::bench::NanosecondsOf("SevenFightersWithLogic");
  double physicsOnly = brawl::bench::NanosecondsOf("SevenFightersPhysicsOnly");
  brawl::bench::Report("seven fighters fixed step", withLogic / 1e3, "us");
  brawl::bench::Report("seven fighters physics only", physicsOnly / 1e3, "us");
  if (physicsOnly > 0) brawl::bench::Report("fighter logic overhead ratio", withLogic / physicsOnly);
});

}  // namespace
