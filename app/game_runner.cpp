#include "app/game_runner.hpp"

#include <chrono>
#include <cstdlib>

#include "app/debug_lines.hpp"
#include "app/game_services.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/host/host_bridge.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input.hpp"

namespace brawl::app {

using namespace engine;

GameRunner::GameRunner(RunOptions options) : options_(std::move(options)) {}

GameRunner::~GameRunner() {
  if (renderer_) {
    renderer_->SetInterpolationSource(nullptr);
    RemoveDebugLineSource();
  }
  world_.reset();
  window_.reset();
  PlayerPrefs::Commit();
  PlayerPrefs::Close();
}

bool GameRunner::SetUp(int& status) {
  status = 1;
  std::vector<std::string> faults;
  if (!ProjectSettings::Get().Load(Assets::root() + "/project.json", faults)) {
    for (auto& f : faults) Log::Error(f);
    return false;
  }
  Random::InitState(options_.seed.value_or(static_cast<unsigned long long>(
      options_.headless ? 1 : std::chrono::steady_clock::now().time_since_epoch().count())));
  if (!options_.inputPath.empty()) {
    std::string error;
    auto script = LoadInputScript(options_.inputPath, error);
    if (!script) {
      Log::Error(error);
      status = 2;
      return false;
    }
    script_ = std::move(*script);
  }
  PlayerPrefs::Open(options_.prefsPath.empty() ? PlayerPrefs::DefaultPath() : options_.prefsPath);

  bool wantWindow = !options_.headless || !options_.screenshotPath.empty();
  if (wantWindow) {
    WindowOptions wo;
    wo.title = "Brawl";
    wo.offscreen = options_.headless;
    wo.width = options_.width;
    wo.height = options_.height;
    std::string error;
    window_ = Window::Create(wo, &error);
    if (!window_) {
      Log::Error("cannot open a window: " + error);
      return false;
    }
  } else {
    Input::SetWindowSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
  }

  Time::Reset();
  world_ = std::make_unique<World>();
  InstallGameServices(*world_, options_);
  if (window_) {
    renderer_ = &world_->service<Renderer>();
    std::string error;
    if (!renderer_->Initialise(*window_, &error)) {
      Log::Error("cannot start the renderer: " + error);
      return false;
    }
    interpolation_ = std::make_unique<BodyInterpolation>(*world_);
    renderer_->SetInterpolationSource(interpolation_.get());
    InstallDebugLineSource(*world_);
  }
  if (!options_.tracePath.empty()) {
    if (!trace_.Open(options_.tracePath, MakeTraceSource(*world_))) {
      Log::Error("cannot write the trace file " + options_.tracePath);
      status = 2;
      return false;
    }
  }
  if (!options_.watchTracePath.empty() && !watch_.Open(options_.watchTracePath, options_.watchNames)) {
    Log::Error("cannot write the watch trace file " + options_.watchTracePath);
    status = 2;
    return false;
  }
  auto& list = ProjectSettings::Get().buildList();
  std::string scene = options_.scene.empty() ? (list.empty() ? std::string() : DefaultStartScene()) : options_.scene;
  if (!SceneManager::Get().LoadNow(scene)) return false;
  status = 0;
  return true;
}

bool GameRunner::FeedScript(double until, int& status) {
  for (auto& p : pendingReleases_) Input::PushPointer({PointerInput::Type::Release, Canvas::ReferenceToScreen(p), 0});
  pendingReleases_.clear();
  auto& events = script_.events;
  while (nextEvent_ < events.size() && events[nextEvent_].t <= until + 1e-9) {
    const ScriptEvent& ev = events[nextEvent_++];
    auto fail = [&](const std::string& why) {
      Log::Error(script_.file + ":" + std::to_string(ev.line) + ": " + why);
      status = 2;
      return false;
    };
    if (ev.type == ScriptEvent::Type::Host) {
      HostMessage m = ev.host;
      m.source = script_.file + ":" + std::to_string(ev.line);
      world_->service<HostBridge>().SendMessage(std::move(m));
      continue;
    }
    if (ev.type == ScriptEvent::Type::KeyDown || ev.type == ScriptEvent::Type::KeyUp) {
      auto key = KeyFromName(ev.key);
      if (!key) return fail("unknown key \"" + ev.key + "\"");
      Input::SetKey(*key, ev.type == ScriptEvent::Type::KeyDown);
      continue;
    }
    Vector2 ref;
    if (ev.position) {
      ref = *ev.position;
    } else {
      GameObject* target = FindScriptTarget(*world_, ev.target);
      if (!target) return fail("unknown target \"" + ev.target + "\"");
      auto centre = world_->service<EventSystem>().ReferenceCentreOf(*target);
      if (!centre) return fail("target \"" + ev.target + "\" is not an interface element");
      ref = *centre;
    }
    Vector2 screen = Canvas::ReferenceToScreen(ref);
    switch (ev.type) {
      case ScriptEvent::Type::Tap:
        Input::PushPointer({PointerInput::Type::Press, screen, 0});
        pendingReleases_.push_back(ref);
        break;
      case ScriptEvent::Type::Press: Input::PushPointer({PointerInput::Type::Press, screen, 0}); break;
      case ScriptEvent::Type::Move: Input::PushPointer({PointerInput::Type::Move, screen, 0}); break;
      case ScriptEvent::Type::Release: Input::PushPointer({PointerInput::Type::Release, screen, 0}); break;
      default: break;
    }
  }
  return true;
}

bool GameRunner::ShouldStop(long frame, double elapsed) const {
  if (options_.frames && frame >= *options_.frames) return true;
  if (options_.seconds && elapsed >= *options_.seconds - 1e-9) return true;
  return false;
}

void GameRunner::AfterRender(long frame) {
  if (!renderer_ || options_.screenshotPath.empty() || frame != options_.screenshotFrame) return;
  if (renderer_->SaveScreenshot(options_.screenshotPath))
    Log::Debug("screenshot written to " + options_.screenshotPath);
  else
    Log::Error("cannot write the screenshot " + options_.screenshotPath);
}

bool GameRunner::Frame() {
  const long frame = ++frame_;
  if (frame == 1) last_ = std::chrono::steady_clock::now();
  double dt = 1.0 / std::max(1, options_.fps);
  if (!options_.headless) {
    auto now = std::chrono::steady_clock::now();
    dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
  }
  World& world = *world_;
  world.BeginFrame();
  Input::BeginFrame();
  if (window_ && !window_->PumpEvents()) return false;
  if (!FeedScript(Time::realtimeSinceStartup + dt, status_)) return false;
  world.service<EventSystem>().Process();
  world.Simulate(static_cast<float>(dt));
  if (renderer_) {
    renderer_->Render();
    AfterRender(frame);
    window_->Present();
  }
  trace_.WriteFrame(frame, Time::time, world.activeScene().name);
  watch_.WriteFrame(world, frame, Time::time);
  world.EndFrame();
  elapsed_ += dt;
  if (ShouldStop(frame, elapsed_)) return false;
  if (auto* host = world.findService<HostBridge>(); host && host->quitRequested()) return false;  // the host's quit
  bool screenshotOnly = options_.headless && !options_.screenshotPath.empty() && !options_.frames && !options_.seconds;
  return !(screenshotOnly && frame >= options_.screenshotFrame);
}

}  // namespace brawl::app
