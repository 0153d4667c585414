#pragma once
// Runs the game: windowed on the wall clock, or headless on a virtual clock that advances exactly
// 1/fps per frame, replaying scripted input through the same event path as real input.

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
 public:
  explicit GameRunner(RunOptions options);
  ~GameRunner();
  /// The exit status: 0 clean, 1 a load fault, 2 a bad script.
  int Run();

 private:
  bool SetUp(int& status);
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
};

}  // namespace brawl::app
