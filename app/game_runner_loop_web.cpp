// The run loop in the browser: the page's animation frames drive the game, one frame each (a headless
// run, on its virtual clock, runs as many as fit in a few milliseconds). A frame does not start while
// the settings written by the last one are still on their way into the browser's storage, so a write
// is stored before the next frame ends, as on the desktop. While the page is hidden no frame runs, and
// the clock resumes where it stopped.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>

#include "app/game_runner.hpp"
#include "app/game_services.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/browser_storage.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input.hpp"

namespace brawl::app {

namespace {

constexpr double kHeadlessBudgetMs = 12.0;

GameRunner* running = nullptr;
double pausedAt = -1.0;  // real time when the page was hidden, until the first frame after it is shown

EM_JS(void, brawl_page_run_ended, (int status), {
  Module.brawlFramesRunning = false;
  if (Module.onRunEnded) Module.onRunEnded(status);
});

EM_JS(void, brawl_page_frames_started, (), {
  Module.brawlFramesRunning = true;
  Module.brawlFramesRan = true;
});

}  // namespace

struct GameRunnerLoop {
  static const char* ElementCentre(const char* name);

  static void Tick(void*) {
    GameRunner& r = *running;
    if (engine::BrowserStorage::writing()) return;
    double start = emscripten_get_now();
    bool more = true;
    do {
      more = r.Frame();
      if (pausedAt >= 0.0) {
        engine::Log::DebugF("page shown: paused at {:.2f} s, resumed at {:.2f} s of real time", pausedAt,
                            engine::Time::realtimeSinceStartup);
        pausedAt = -1.0;
      }
      engine::BrowserStorage::Store();
    } while (more && !r.window_ && emscripten_get_now() - start < kHeadlessBudgetMs &&
             !engine::BrowserStorage::writing());
    if (!more) End();
  }

  static void End() {
    emscripten_cancel_main_loop();
    int status = running->status();
    engine::Log::DebugF("run ended with status {}", status);
    running->~GameRunner();  // its settings are committed and stored as on the desktop's exit
    engine::BrowserStorage::Store();
    running = nullptr;
    brawl_page_run_ended(status);
  }

  static EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (!running) return EM_FALSE;
    if (event->hidden) {
      emscripten_pause_main_loop();  // the page silences the sound
      pausedAt = engine::Time::realtimeSinceStartup;
      engine::Log::Debug("page hidden: paused");
    } else {
      running->last_ = std::chrono::steady_clock::now();
      emscripten_resume_main_loop();
    }
    return EM_FALSE;
  }
};

// Where an interface element is on the page: "x,y" in CSS pixels from the page's top left, or "" when
// no shown element has that path or name (found as scripted input finds its targets). The page's tests
// touch the game's buttons through it.
const char* GameRunnerLoop::ElementCentre(const char* name) {
  static std::string answer;
  answer.clear();
  if (!running || !running->world_) return answer.c_str();
  engine::World& world = *running->world_;
  engine::GameObject* target = FindScriptTarget(world, name);
  if (!target) return answer.c_str();
  auto centre = world.service<engine::EventSystem>().ReferenceCentreOf(*target);
  if (!centre) return answer.c_str();
  engine::Vector2 screen = engine::Canvas::ReferenceToScreen(*centre);
  answer = fmt::format("{:.1f},{:.1f}", screen.x, engine::Input::windowSize().y - screen.y);
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* brawl_element_centre(const char* name) {
  return GameRunnerLoop::ElementCentre(name);
}

int GameRunner::Run() {
  engine::BrowserStorage::ReportState();
  if (!SetUp(status_)) return status_;  // the page ends the run
  running = this;
  brawl_page_frames_started();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &GameRunnerLoop::VisibilityChanged);
  // Never returns: the stack stays as it is, so this runner lives on while the page runs it.
  emscripten_set_main_loop_arg(&GameRunnerLoop::Tick, nullptr, 0, 1);
  return status_;
}

}  // namespace brawl::app
