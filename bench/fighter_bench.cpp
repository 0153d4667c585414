// Seven fighters in the sandbox, one fixed step a frame. The figure that matters is what the fighters'
// own logic costs on top of the physics their walking causes, so the physics step is timed inside the
// same frames as the logic (walking bodies make more contacts than standing ones; a scene whose
// fighters are switched off stands still and would flatter the physics). The switched-off scene is
// still measured, for the engine's own per-frame bookkeeping outside the physics step.

#include <benchmark/benchmark.h>

#include "bench/figures.hpp"
#include "bench/physics_clock.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/piernasmov.hpp"

using namespace engine;

namespace {

using brawl::bench::PhysicsEndMark;
using brawl::bench::physicsClock;
using brawl::bench::PhysicsStartMark;

/// Physics time per step of the last run of each benchmark, by whether the fighters' logic ran.
double physicsPerStepOf[2] = {0, 0};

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
  world.CreateObject("PhysicsStartMark")->AddComponent<PhysicsStartMark>();
  world.service<PhysicsEndMark>();
}

void FighterStep(benchmark::State& state, bool logic) {
  Time::Reset();
  World world;
  LoadSevenFighters(world);
  if (!logic) {
    for (auto* c : world.FindObjectsOfType<PlayerController_A>()) c->SetEnabled(false);
    for (auto* c : world.FindObjectsOfType<piernasmov>()) c->SetEnabled(false);
  }
  world.Frame(Time::fixedDeltaTime);
  physicsClock = {};
  for (auto _ : state) world.Frame(Time::fixedDeltaTime);  // one fixed step a frame
  double physicsPerStep = physicsClock.NanosecondsPerStep();
  state.counters["fighters"] = static_cast<double>(world.FindObjectsOfType<PlayerController_A>().size());
  state.counters["physics_us"] = physicsPerStep / 1e3;
  physicsPerStepOf[logic] = physicsPerStep;
}

void SevenFightersWithLogic(benchmark::State& state) { FighterStep(state, true); }
void SevenFightersPhysicsOnly(benchmark::State& state) { FighterStep(state, false); }
BENCHMARK(SevenFightersWithLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(SevenFightersPhysicsOnly)->Unit(benchmark::kMicrosecond);

BRAWL_BENCH_FINISH([] {
  double withLogic = brawl::bench::NanosecondsOf("SevenFightersWithLogic");
  double switchedOff = brawl::bench::NanosecondsOf("SevenFightersPhysicsOnly");
  double physicsWalking = physicsPerStepOf[1];
  double physicsStanding = physicsPerStepOf[0];
  double bookkeeping = switchedOff - physicsStanding;  // the engine's frame outside physics, no game logic
  brawl::bench::Report("seven fighters fixed step", withLogic / 1e3, "us");
  brawl::bench::Report("seven fighters physics step while walking", physicsWalking / 1e3, "us");
  // What the physics of seven walking fighters alone allows: a match can simulate no faster than this.
  if (physicsWalking > 0)
    brawl::bench::Report("seven walking fighters physics-only realtime factor", Time::fixedDeltaTime * 1e9 / physicsWalking);
  brawl::bench::Report("seven fighters switched off fixed step", switchedOff / 1e3, "us");
  brawl::bench::Report("seven fighters switched off physics step", physicsStanding / 1e3, "us");
  brawl::bench::Report("fighter logic per fighter per step", (withLogic - physicsWalking - bookkeeping) / 7e3, "us");
  double baseline = physicsWalking + bookkeeping;
  if (baseline > 0) brawl::bench::Report("fighter logic overhead ratio", withLogic / baseline);
});

}  // namespace
