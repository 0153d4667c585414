// A full frame at 540 x 960 on whatever GL the machine has (the software rasteriser here): 7 figures of
// 16 primitives with sun shadows, 20 particle emitters, 30 interface elements and 7 3D labels.

#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <unistd.h>

#include <fstream>

#include "bench/figures.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/text_mesh_3d.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"

using namespace engine;

namespace {

// The second field of statm is the resident size in pages; the first is read only to get past it.
// With 4096-byte pages, 25600 pages give 100 MB. If the file cannot be read the result is 0.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The position is relative to the parent, or in world space when there is none.
GameObject* Object(World& w, const std::string& name, Vector3 p, Transform* parent = nullptr) {
  GameObject* o = w.CreateObject(name, parent);
  o->transform().SetLocalPosition(p);
  return o;
}

// Builds one figure from 16 separately drawn parts under a single root. The part positions are
// relative to that root, so placing the root places the whole figure.
void Figure(World& w, int index, Vector3 at) {
  GameObject* root = Object(w, "figure" + std::to_string(index), at);
  // Dividing by 6 spreads indices 0 to 6 over the full blend: figure 0 is the first colour, figure
  // 6 the second and figure 3 halfway.
  Color colour = Color::Lerp(Color(0.9f, 0.3f, 0.2f), Color(0.2f, 0.5f, 0.9f), index / 6.0f);
  struct Part {
    const char* mesh;
    Vector3 position, scale;
  };
  const Part parts[16] = {
      {"capsule", {0, 1.1f, 0}, {0.45f, 0.35f, 0.3f}},  {"sphere", {0, 1.65f, 0}, {0.35f, 0.35f, 0.35f}},
      {"box", {0, 0.8f, 0}, {0.4f, 0.2f, 0.25f}},       {"capsule", {-0.3f, 1.3f, 0}, {0.12f, 0.2f, 0.12f}},
      {"capsule", {-0.45f, 1.05f, 0}, {0.1f, 0.2f, 0.1f}}, {"sphere", {-0.5f, 0.85f, 0}, {0.12f, 0.12f, 0.12f}},
      {"capsule", {0.3f, 1.3f, 0}, {0.12f, 0.2f, 0.12f}},  {"capsule", {0.45f, 1.05f, 0}, {0.1f, 0.2f, 0.1f}},
      {"sphere", {0.5f, 0.85f, 0}, {0.12f, 0.12f, 0.12f}}, {"capsule", {-0.12f, 0.55f, 0}, {0.14f, 0.22f, 0.14f}},
      {"capsule", {-0.12f, 0.2f, 0}, {0.12f, 0.2f, 0.12f}}, {"box", {-0.12f, 0.03f, 0.05f}, {0.14f, 0.06f, 0.25f}},
      {"capsule", {0.12f, 0.55f, 0}, {0.14f, 0.22f, 0.14f}}, {"capsule", {0.12f, 0.2f, 0}, {0.12f, 0.2f, 0.12f}},
      {"box", {0.12f, 0.03f, 0.05f}, {0.14f, 0.06f, 0.25f}}, {"cylinder", {0, 1.45f, 0}, {0.12f, 0.05f, 0.12f}},
  };
  for (int i = 0; i < 16; ++i) {
    GameObject* part = Object(w, "part" + std::to_string(i), parts[i].position, &root->transform());
    part->transform().SetLocalScale(parts[i].scale);
    auto* r = part->AddComponent<MeshRenderer>();
    r->SetMeshName(parts[i].mesh);
    // Part 1, the sphere at height 1.65, keeps its own colour; the other parts share the figure's.
    r->SetColor(i == 1 ? Color(1.0f, 0.85f, 0.7f) : colour);
  }
  GameObject* label = Object(w, "label", {0, 2.2f, 0}, &root->transform());
  label->AddComponent<TextMesh3D>()->text = "玩家" + std::to_string(index + 1);
}

void BuildScene(World& w) {
  GameObject* cam = Object(w, "camera", {0, 9, -9});
  cam->transform().SetLocalEulerAngles({42, 0, 0});
  cam->AddComponent<Camera>()->fieldOfView = 55;
  Object(w, "sun", {})->AddComponent<Light>()->transform().SetLocalEulerAngles({50, -35, 0});
  GameObject* floor = Object(w, "floor", {});
  floor->AddComponent<MeshRenderer>()->SetMeshName("plane");
  for (int i = 0; i < 7; ++i) {
    // Spaces the seven figures evenly on a circle of radius 3, about 51 degrees apart, with figure
    // 0 at z = 3.
    float a = i * 2.0f * Mathf::PI / 7.0f;
    Figure(w, i, {3.0f * std::sin(a), 0, 3.0f * std::cos(a)});
  }
  for (int i = 0; i < 20; ++i) {
    // A grid of five columns and four rows: emitter 7 is column 2, row 1, so it sits at x = 0, z =
    // -1.
    GameObject* e = Object(w, "dust" + std::to_string(i), {-4.0f + (i % 5) * 2.0f, 0.1f, -3.0f + (i / 5) * 2.0f});
    auto* ps = e->AddComponent<ParticleSystem>();
    // With lifetimes averaging 1 s, 15 particles a second settle at about 15 alive per emitter,
    // some 300 over all 20.
    ps->rateOverTime = 15;
    ps->startLifetime = {0.8f, 1.2f};
    ps->startSpeed = {0.3f, 0.8f};
    ps->startSize = {0.15f, 0.3f};
    ps->startColor = Color(0.9f, 0.85f, 0.75f, 0.6f);
    ps->sizeOverLifetime = {{0, 0.5f}, {1, 1.5f}};
    ps->colorOverLifetime = {{0, Color::white()}, {1, Color(1, 1, 1, 0)}};
    // Emitters 0, 4, 8, 12 and 16 draw meshes, so both this mode and the default one are part of
    // the measured frame.
    if (i % 4 == 0) ps->renderMode = ParticleRenderMode::Mesh;
  }
  GameObject* canvas = Object(w, "canvas", {});
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  for (int i = 0; i < 30; ++i) {
    GameObject* e = w.CreateObject("ui" + std::to_string(i), &canvas->transform());
    auto* rt = e->AddComponent<RectTransform>();
    // Equal anchors pin the element to a point, so sizeDelta below is its actual size. The columns
    // sit at 0.1 to 0.9 of the canvas width and the six rows at 0.6 to 0.9 of its height.
    rt->anchorMin = rt->anchorMax = {(i % 5) / 5.0f + 0.1f, 0.6f + (i / 5) * 0.06f};
    rt->sizeDelta = {180, 90};
    // Even elements are images and odd ones text, 15 of each. Of the images, the eight whose index
    // divides by 4 use the horizontal fill.
    if (i % 2 == 0) {
      auto* img = e->AddComponent<Image>();
      img->cornerRadius = 24;
      img->color = Color(0.1f, 0.12f, 0.16f, 0.75f);
      img->fillMethod = i % 4 == 0 ? FillMethod::Horizontal : FillMethod::None;
      img->fillAmount = 0.6f;
    } else {
      auto* t = e->AddComponent<Text>();
      t->text = "淘汰 : " + std::to_string(i);
      t->fontSize = 44;
    }
  }
}

// Owns the window and the world it is drawn from. Frame uses both, and the renderer, without
// checking them, so it may be called only after the window, world and renderer have been set up in
// Start.
struct Bench {
  // Declared before the world so that it is destroyed after it: the renderer, a service of the
  // world, goes while its window still exists.
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  Renderer* renderer = nullptr;
  bool Start(std::string& error) {
    window = Window::Create({540, 960, "bench", true, true}, &error);
    if (!window) return false;
    Time::Reset();
    world = std::make_unique<World>();
    world->service<EventSystem>();
    renderer = &world->service<Renderer>();
    if (!renderer->Initialise(*window, &error)) return false;
    BuildScene(*world);
    for (int i = 0; i < 60; ++i) Frame();  // particles reach their steady count
    return true;
  }
  void Frame() {
    // Drawing is handed to the world as a callback, so one call covers both the update and the
    // rendering; the window shows the result afterwards.
    world->Frame(1.0f / 60.0f, {}, [this] { renderer->Render(); });
    window->Present();
  }
};

// Written at the end of the benchmark and read by the report, which runs when the scene is already
// gone.
double residentMegabytes = 0;

void RenderFrame540x960(benchmark::State& state) {
  Bench b;
  std::string error;
  if (!b.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    b.Frame();
    // Waits until GL has carried out every command. Without it an iteration could end with work
    // still queued, and the time would be too short.
    glFinish();
  }
  // Measured while the window and scene are still alive, so their memory counts.
  residentMegabytes = ResidentMegabytes();
}
BENCHMARK(RenderFrame540x960)->Unit(benchmark::kMillisecond)->MinTime(3.0);

BRAWL_BENCH_FINISH([] {
  double ns = brawl::bench::NanosecondsOf("RenderFrame540x960/min_time:3.000");
  // The name normally carries the minimum time; the bare name is the fallback if the first lookup
  // finds no time. A frame of 20 ms is 2e7 ns, reported as 1e9 / 2e7 = 50 frames per second.
  if (ns <= 0) ns = brawl::bench::NanosecondsOf("RenderFrame540x960");
  if (ns > 0) brawl::bench::Report("render frames per second", 1e9 / ns, "");
  brawl::bench::Report("render resident memory", residentMegabytes, "MB");
});

}  // namespace
