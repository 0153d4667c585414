// The grab sandbox driven in process: the press that grabs the opponent ahead, and how long until the
// held body is above the holder's head.

#include <benchmark/benchmark.h>

#include "bench/figures.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "game/player/PlayerController_A.hpp"

using namespace engine;

namespace {

/// Seconds from the press to the first frame the opponent's body is above the player's head; -1 if
/// that never happens within three seconds.
double GrabToOverhead() {
  Time::Reset();
  World world;
  std::vector<std::string> faults;
  ProjectSettings::Get().Load(Assets::root() + "/project.json", faults);
  auto list = ProjectSettings::Get().buildList();
  list.push_back("grab_sandbox");
  ProjectSettings::Get().SetBuildList(list);
  if (!world.service<SceneManager>().LoadNow("grab_sandbox")) return -1;
  PlayerController_A *player = nullptr, *opponent = nullptr;
  for (auto* f : world.FindObjectsOfType<PlayerController_A>()) (f->isAI ? opponent : player) = f;
  if (!player || !opponent || !player->kafa) return -1;
  const double dt = Time::fixedDeltaTime, press = 0.3, window = 0.4;
  for (double t = 0; t < 3.3; t += dt) {
    player->grab = t >= press && t < press + window;
    world.Frame(static_cast<float>(dt));
    if (t >= press && opponent->suanBeniTutan.get() == player &&
        opponent->transform().position().y > player->kafa->transform().position().y)
      return t + dt - press;
  }
  return -1;
}

void GrabSandboxFrame(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GrabToOverhead());
}
BENCHMARK(GrabSandboxFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

BRAWL_BENCH_FINISH([] { brawl::bench::Report("grab to overhead s", GrabToOverhead(), "s (goal at most 0.8; -1: never)"); });

}  // namespace
