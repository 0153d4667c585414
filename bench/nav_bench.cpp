// Baking a 40 x 40 m arena with obstacles, and moving a crowd of agents over it.

#include <benchmark/benchmark.h>

#include "bench/figures.hpp"
#include "engine/core/time.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_mesh_walkable.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

using namespace engine;

namespace {

// The ground box is 1 high and centred at y = -0.5, so its top lies at y = 0, the height the
// crowd's agents start from.
void BuildArena(World& world) {
  GameObject* ground = world.CreateObject("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
  ground->AddComponent<NavMeshWalkable>();
  for (int i = 0; i < 12; ++i) {  // pillars and crates
    GameObject* o = world.CreateObject("obstacle");
    // Four columns by three rows: i % 4 picks x from -15, -5, 5, 15 and i / 4 picks z from -12, 0,
    // 12. Obstacle 6 is column 2, row 1, so it stands at x = 5, z = 0.
    o->transform().SetPosition({-15.0f + (i % 4) * 10.0f, 1, -12.0f + (i / 4) * 12.0f});
    o->transform().SetRotation(Quaternion::Euler(0, i * 17.0f, 0));
    o->AddComponent<BoxCollider>()->SetSize({2, 2, 1.0f + static_cast<float>(i % 3)});
  }
}

void NavBakeArena40(benchmark::State& state) {
  Time::Reset();
  World world;
  BuildArena(world);
  auto& nav = world.service<NavigationWorld>();
  // The arena is built once, before the loop, so the time covers baking alone, over the same
  // unchanged colliders.
  for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
}
BENCHMARK(NavBakeArena40)->Unit(benchmark::kMillisecond);

void NavCrowdUpdate32Agents(benchmark::State& state) {
  Time::Reset();
  World world;
  BuildArena(world);
  auto& nav = world.service<NavigationWorld>();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 32; ++i) {
    GameObject* go = world.CreateObject("agent");
    go->transform().SetPosition({-18.0f + (i % 8) * 4.5f, 0, -18.0f + (i / 8) * 1.5f});
    agents.push_back(go->AddComponent<NavMeshAgent>());
  }
  int frame = 0;
  for (auto _ : state) {
    // The test reads the count before the increment and the line below reads it after. The first
    // pass has frame = 1, and 1 / 300 is even, so the goal is at -17; the pass at 300 sees 301 /
    // 300 = 1 and sends the crowd to the other side.
    if (frame++ % 300 == 0)
      for (size_t i = 0; i < agents.size(); ++i)
        agents[i]->SetDestination({(frame / 300 % 2 ? 17.0f : -17.0f) - static_cast<float>(i % 8), 0, 17.0f});
    nav.UpdateAgents(1.0f / 60.0f);
  }
}
BENCHMARK(NavCrowdUpdate32Agents)->Unit(benchmark::kMicrosecond);

BRAWL_BENCH_FINISH([] {
  using brawl::bench::NanosecondsOf;
  using brawl::bench::Report;
  Report("nav bake 40x40 arena", NanosecondsOf("NavBakeArena40") / 1e6, "ms");
  Report("nav crowd update 32 agents", NanosecondsOf("NavCrowdUpdate32Agents") / 1e3, "us");
});

}  // namespace
