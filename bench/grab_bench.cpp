// The grab sandbox driven in process: the press that grabs the opponent ahead, and how long until the
// held body is above the holder's head.

#include <benchmark/benchmark.h>

#include "bench/figures.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input.hpp"
#include "game/player/PlayerController_A.hpp"

using namespace engine;

namespace {

/// Seconds from the start of the frame of the press to the end of the first frame on which the player
/// holds the opponent with its arms up and the opponent's body is above the player's head; -1 if that
/// never happens within three seconds.
double GrabToOverhead() {
  Time::Reset();
  // The first grab of a fresh player pauses the match for a tutorial; measure the grab itself.
  PlayerPrefs::SetInt("tutorial2", 1);
  PlayerPrefs::SetInt("tutorial3", 1);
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
  // The press a finger makes, through the same pointer path as play.
  Input::Reset();
  Input::SetWindowSize({540, 960});
  const Vector2 finger = Canvas::ReferenceToScreen({540, 900});
  auto& events = world.service<EventSystem>();
  // Frames of a 60 Hz display, as the game is played; counted whole so the press lands on a known frame.
  const double dt = 1.0 / 60.0;
  const int pressFrame = 18, releaseFrame = 21, lastFrame = pressFrame + 180;
  for (int frame = 0; frame <= lastFrame; ++frame) {
    world.BeginFrame();
    Input::BeginFrame();
    if (frame == pressFrame) Input::PushPointer({PointerInput::Type::Press, finger, 0});
    if (frame == releaseFrame) Input::PushPointer({PointerInput::Type::Release, finger, 0});
    events.Process();
    world.Simulate(static_cast<float>(dt));
    world.EndFrame();
    bool overhead = opponent->transform().position().y > player->kafa->transform().position().y;
    if (frame >= pressFrame && opponent->suanBeniTutan.get() == player && player->kollarhavada && overhead)
      return (frame - pressFrame + 1) * dt;
  }
  return -1;
}

void GrabSandboxFrame(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GrabToOverhead());
}
BENCHMARK(GrabSandboxFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

BRAWL_BENCH_FINISH([] { brawl::bench::Report("grab to overhead s", GrabToOverhead(), "s (goal at most 0.8; -1: never)"); });

}  // namespace
