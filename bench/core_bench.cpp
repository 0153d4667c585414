// The scene core: the cost of the frame loop, of copying a template and of loading a scene.

#include <benchmark/benchmark.h>

#include "bench/figures.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/world.hpp"

using namespace engine;

namespace {

// The overrides are empty so that a frame over many of these costs what the engine spends reaching
// them, not work of their own.
class Idle : public Component {
 public:
  void FixedUpdate() override {}
  void Update() override {}
  void LateUpdate() override {}
};
REGISTER_COMPONENT(Idle) {}

// 1000 objects with ten components each make the 10000; building them stays outside the timed
// loop.
void FrameOf10000Components(benchmark::State& state) {
  Time::Reset();
  World world;
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = world.CreateObject("o" + std::to_string(i));
    for (int k = 0; k < 10; ++k) o->AddComponent<Idle>();
  }
  for (auto _ : state) world.Frame(Time::fixedDeltaTime);  // one fixed step a frame
}
BENCHMARK(FrameOf10000Components)->Unit(benchmark::kMicrosecond);

// Builds root plus 39 parts. The parent moves down after every fourth part, so parts 1 to 4 hang
// under root, 5 to 8 under part4, and 37 to 39 under part36, ten levels below root. Root itself
// carries no Idle.
std::unique_ptr<GameObject> FortyObjectTemplate() {
  auto root = std::make_unique<GameObject>("root");
  GameObject* parent = root.get();
  for (int i = 1; i < 40; ++i) {
    GameObject* child = parent->AddChild(std::make_unique<GameObject>("part" + std::to_string(i)));
    child->AddComponent<Idle>();
    if (i % 4 == 0) parent = child;
  }
  return root;
}

void InstantiateFortyObjects(benchmark::State& state) {
  World world;
  auto prototype = FortyObjectTemplate();
  for (auto _ : state) {
    GameObject* copy = world.Instantiate(*prototype);
    benchmark::DoNotOptimize(copy);
    // Removing the copy is kept off the clock, and done each iteration so that copies don't pile
    // up in the world.
    state.PauseTiming();
    world.Destroy(copy);
    world.EndFrame();
    state.ResumeTiming();
  }
}
BENCHMARK(InstantiateFortyObjects)->Unit(benchmark::kMicrosecond);

void LoadDemoScene(benchmark::State& state) {
  std::vector<std::string> faults;
  ProjectSettings::Get().Load(Assets::root() + "/project.json", faults);
  World world;
  auto& scenes = world.service<SceneManager>();
  // The world is shared by the iterations, so from the second on, the load starts with demo
  // already loaded.
  for (auto _ : state) {
    if (!scenes.LoadNow("demo")) {
      state.SkipWithError("the demo scene does not load");
      // SkipWithError doesn't leave the loop by itself.
      break;
    }
  }
}
BENCHMARK(LoadDemoScene)->Unit(benchmark::kMicrosecond);

BRAWL_BENCH_FINISH([] {
  using brawl::bench::NanosecondsOf;
  using brawl::bench::Report;
  // Nanoseconds become microseconds: 2,500,000 is reported as 2500.
  Report("frame of 10000 idle components", NanosecondsOf("FrameOf10000Components") / 1e3, "us");
  Report("instantiate 40-object template", NanosecondsOf("InstantiateFortyObjects") / 1e3, "us");
  Report("demo scene load", NanosecondsOf("LoadDemoScene") / 1e3, "us");
});

}  // namespace
