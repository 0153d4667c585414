// What the game's physics queries cost in a running Level1 match of five fighters, each kind as the
// game asks it: the camera's long rays at the arena (floor layer only), the floor probes under a
// fighter, the probe a metre ahead of a fighter (other fighters' layers) and the sphere at its feet.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/figures.hpp"
#include "bench/running_match.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The constructor plays the match up to its running state; the benchmarks then run no more frames.
// Fighters and camera therefore stay put, and each iteration asks the same queries. Check ok
// before using the rest.
struct Match {
  Match() {
    Time::Reset();
    ok = brawl::bench::StartRunningMatch(world, [this] { world.Frame(kFrame); });
    for (auto& f : GameManager_A::gameManager->allPlayers)
      if (f) fighters.push_back(f.get());
  }
  World world;
  bool ok = false;
  std::vector<PlayerController_A*> fighters;
  PhysicsWorld& physics() { return world.service<PhysicsWorld>(); }
};

// Every layer except the fighter's own and layer 0, the floor. For layer 8 it clears bits 8 and 0,
// giving 0xFFFFFEFE.
uint32_t OthersMask(const PlayerController_A& f) { return ~((1u << static_cast<uint32_t>(f.gameObject().layer)) | 1u); }

void QueryCameraRays(benchmark::State& state) {
  Match m;
  if (!m.ok) return state.SkipWithError("no match");
  GameObject* camera = m.world.Find("Main Camera");
  Vector3 from = camera ? camera->transform().position() : Vector3(0, 12, -12);
  Quaternion look = camera ? camera->transform().rotation() : Quaternion::identity();
  int hits = 0;
  for (auto _ : state)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 6; ++r) {
        // Aims at the centres of a 4 by 6 grid over -1 to 1: x is -0.75, -0.25, 0.25, 0.75 and y
        // runs from -0.83 to 0.83. The vector is normalised before the camera's rotation turns it,
        // which keeps its length at 1.
        Vector3 ray = look * Vector3((c + 0.5f) / 2 - 1, (r + 0.5f) / 3 - 1, 1).normalized();
        hits += m.physics().Raycast(from, ray, 200, 1u, QueryTriggerInteraction::Ignore).has_value();
      }
  // 24 is the 4 x 6 rays of one iteration, so the share lies between 0 and 1.
  state.counters["hit_share"] = hits / (24.0 * static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(QueryCameraRays);

void QueryFloorProbes(benchmark::State& state) {
  Match m;
  if (!m.ok) return state.SkipWithError("no match");
  for (auto _ : state)
    for (auto* f : m.fighters)
      for (int k = 0; k < 8; ++k) {
        // Eight points from 0 to 3.5 along world x, each raised by 0.5, so the 2.5 long ray
        // reaches 2 below the fighter's position.
        Vector3 at = f->transform().position() + Vector3(0.5f * k, 0.5f, 0);
        benchmark::DoNotOptimize(m.physics().Raycast(at, Vector3::down(), 2.5f, 1u, QueryTriggerInteraction::Ignore));
      }
  state.SetItemsProcessed(state.iterations() * 8 * static_cast<int64_t>(m.fighters.size()));
}
BENCHMARK(QueryFloorProbes);

void QueryForwardProbes(benchmark::State& state) {
  Match m;
  if (!m.ok) return state.SkipWithError("no match");
  for (auto _ : state)
    for (auto* f : m.fighters)
      benchmark::DoNotOptimize(
          m.physics().Raycast(f->transform().position(), f->transform().forward(), 0.8f, OthersMask(*f)));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(m.fighters.size()));
}
BENCHMARK(QueryForwardProbes);

void QueryFeetSpheres(benchmark::State& state) {
  Match m;
  if (!m.ok) return state.SkipWithError("no match");
  for (auto _ : state)
    for (auto* f : m.fighters) {
      // Unlike OthersMask this leaves the floor layer in, so the sphere can also find the arena.
      // Centred 0.7 ahead with radius 0.8, it still takes in the fighter's own position.
      uint32_t mask = ~(1u << static_cast<uint32_t>(f->gameObject().layer));
      benchmark::DoNotOptimize(m.physics().OverlapSphere(f->transform().position() + f->transform().forward() * 0.7f, 0.8f, mask));
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(m.fighters.size()));
}
BENCHMARK(QueryFeetSpheres);

BRAWL_BENCH_FINISH([] {
  using brawl::bench::NanosecondsOf;
  using brawl::bench::Report;
  // Turns the time of one iteration into the time of one query. The counts passed below assume
  // five fighters, while the loops run over however many the match has, so they must follow any
  // change in the match's size.
  auto per = [](const char* name, double count) { return NanosecondsOf(name) / count; };
  if (NanosecondsOf("QueryCameraRays") <= 0) return;
  Report("query camera ray", per("QueryCameraRays", 24), "ns");
  Report("query floor probe", per("QueryFloorProbes", 8 * 5), "ns");
  Report("query forward probe", per("QueryForwardProbes", 5), "ns");
  Report("query feet sphere", per("QueryFeetSpheres", 5), "ns");
});

}  // namespace
