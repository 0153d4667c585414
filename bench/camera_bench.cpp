// What the chase camera's sky costs in a running Level1 match: one ray through its screen on the floor
// map, and one ask of how far to lean, with the player in the middle (the usual shot is clear), at the
// far edge and in a corner (no lean is clear).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/figures.hpp"
#include "bench/running_match.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/match/Kamera_A.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPelvis = 0.95f;

struct Camera {
  Camera() {
    Time::Reset();
    if (!brawl::bench::StartRunningMatch(world, [this] { world.Frame(kFrame); })) return;
    auto cameras = world.FindObjectsOfType<Kamera_A>();
    if (!cameras.empty()) rig = cameras.front();
  }
  World world;
  Kamera_A* rig = nullptr;
};

void CameraSkyRays(benchmark::State& state) {
  Camera c;
  if (!c.rig) return state.SkipWithError("no match");
  const Kamera_A::Shot shot = c.rig->ChaseShot({0, kPelvis, 0}, {}, {});
  for (auto _ : state) benchmark::DoNotOptimize(c.rig->SkyFraction(shot, 8, 14));
  state.SetItemsProcessed(state.iterations() * 8 * 14);
}
BENCHMARK(CameraSkyRays);

void CameraLeanAsk(benchmark::State& state) {
  Camera c;
  if (!c.rig) return state.SkipWithError("no match");
  // Level1's floor is 15 m square: the middle, half a metre from the far edge, and in a near corner
  // (where the least sky is at a middling lean, so every step beyond it is measured).
  const Vector3 places[] = {{0, kPelvis, 0}, {0, kPelvis, 7}, {-7, kPelvis, -7}};
  const Vector3 at = places[state.range(0)];
  const std::vector<Vector3> opponents{at + Vector3{-2, 0, -1.5f}, at + Vector3{2, 0, -1.5f}};
  const Kamera_A::Lean settled = c.rig->SettledLean(at, opponents);
  for (auto _ : state) benchmark::DoNotOptimize(c.rig->LeanAwayFromSky(at, opponents, settled));
}
BENCHMARK(CameraLeanAsk)->Arg(0)->Arg(1)->Arg(2);

BRAWL_BENCH_FINISH([] {
  using brawl::bench::NanosecondsOf;
  using brawl::bench::Report;
  if (NanosecondsOf("CameraSkyRays") <= 0) return;
  Report("camera sky ray on the floor map", NanosecondsOf("CameraSkyRays") / (8 * 14), "ns");
  Report("camera lean ask, player in the middle", NanosecondsOf("CameraLeanAsk/0") / 1000, "us");
  Report("camera lean ask, player at the far edge", NanosecondsOf("CameraLeanAsk/1") / 1000, "us");
  Report("camera lean ask, player in a near corner", NanosecondsOf("CameraLeanAsk/2") / 1000, "us");
});

}  // namespace
