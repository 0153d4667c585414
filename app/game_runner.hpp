#pragma once
// Runs the game: windowed on the wall clock, or headless on a virtual clock that advances exactly
// 1/fps per frame, replaying scripted input through the same event path as real input.

#include <chrono>
#include <memory>
#include <string>

#include "app/body_interpolation.hpp"
#include "app/input_script.hpp"
#include "app/options.hpp"
#include "app/trace_writer.hpp"
#include "app/watch_trace.hpp"

namespace engine {
class World;
class Window;
class Renderer;
}  // namespace engine

namespace brawl::app {

class GameRunner {
  friend struct GameRunnerLoop;  // the browser's run loop

 public:
  explicit GameRunner(RunOptions options);
  ~GameRunner();
  /// The exit status: 0 clean, 1 a load fault, 2 a bad script. On the desktop Run returns when the run
  /// ends; in the browser the page's animation frames drive Frame and Run never returns
  /// (game_runner_loop.cpp, game_runner_loop_web.cpp).
  int Run();

 private:
  bool SetUp(int& status);
  /// One frame; false once the run should end (status() then says how).
  bool Frame();
  int status() const { return status_; }
  bool FeedScript(double until, int& status);
  bool ShouldStop(long frame, double elapsed) const;
  void AfterRender(long frame);

  RunOptions options_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::Window> window_;
  engine::Renderer* renderer_ = nullptr;
  std::unique_ptr<BodyInterpolation> interpolation_;
  InputScript script_;
  size_t nextEvent_ = 0;
  std::vector<engine::Vector2> pendingReleases_;
  TraceWriter trace_;
  WatchTrace watch_;
  int status_ = 0;
  long frame_ = 0;
  double elapsed_ = 0.0;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace brawl::app
