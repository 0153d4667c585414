// Frames per second of a running Level1 match drawn on whatever GL the machine has (the software
// rasteriser here) at phone size and at twice that, the scene's size following the frame rate as it
// does for a player without a graphics card; and the size it settled on.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "bench/figures.hpp"
#include "bench/running_match.hpp"
#include "engine/core/time.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/event_system.hpp"

using namespace engine;

namespace {

struct Measured {
  double framesPerSecond = 0;
  double cpuMillisecondsPerFrame = 0;  // every thread's, the rasteriser's among them: steadier than wall time
  Vector2 scene;
};

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}
Measured measured[4];  // 540x960, 1080x1920; adaptive, then always at full size

void MatchFramesAt(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  const bool large = index % 2 == 1, adaptive = index < 2;
  const int width = large ? 1080 : 540, height = large ? 1920 : 960;
  std::string error;
  std::unique_ptr<Window> window = Window::Create({width, height, "bench", true, true}, &error);
  if (!window) return state.SkipWithError(error.c_str());
  Time::Reset();
  auto world = std::make_unique<World>();
  world->service<EventSystem>();
  Renderer& renderer = world->service<Renderer>();
  if (!renderer.Initialise(*window, &error)) return state.SkipWithError(error.c_str());
  renderer.options.adaptiveResolution = adaptive;
  auto frame = [&] {
    world->Frame(1.0f / 60.0f, {}, [&] { renderer.Render(); });
    window->Present();
  };
  if (!brawl::bench::StartRunningMatch(*world, frame, true)) return state.SkipWithError("no match");
  for (int i = 0; i < 240; ++i) frame();  // the scene's size settles
  long frames = 0;
  const auto started = std::chrono::steady_clock::now();
  const double cpuStarted = ProcessCpuSeconds();
  for (auto _ : state) {
    frame();
    ++frames;
  }
  glFinish();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  measured[index] = {frames / seconds, (ProcessCpuSeconds() - cpuStarted) * 1000.0 / frames, renderer.sceneSize()};
  // To look at the picture at the size it settled on.
  if (const char* dir = std::getenv("BRAWL_SCREENSHOT_DIR"); dir && adaptive)
    renderer.SaveScreenshot(std::string(dir) + "/match_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
}
BENCHMARK(MatchFramesAt)->DenseRange(0, 3)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReportMatchFrames() {
  using brawl::bench::Report;
  const char* sizes[2] = {"540x960", "1080x1920"};
  for (int i = 0; i < 2; ++i) {
    const std::string size = sizes[i];
    if (measured[i].framesPerSecond > 0) {
      Report("render frames per second Level1 " + size, measured[i].framesPerSecond);
      Report("render scene width Level1 " + size, measured[i].scene.x, "px");
      Report("render scene height Level1 " + size, measured[i].scene.y, "px");
    }
    if (measured[i + 2].framesPerSecond > 0) {
      Report("render frames per second Level1 " + size + " at full size", measured[i + 2].framesPerSecond);
      Report("render cpu time per frame Level1 " + size + " at full size", measured[i + 2].cpuMillisecondsPerFrame, "ms");
    }
  }
}
BRAWL_BENCH_FINISH(ReportMatchFrames);

}  // namespace
