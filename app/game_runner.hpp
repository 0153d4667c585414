#pragma once
// Runs the game: windowed on the wall clock, or headless on a virtual clock that advances exactly
// 1/fps per frame, replaying scripted input through the same event path as real input. Windowed
// runs record a replay to the data folder; a replay plays back with its own time steps and input.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/body_interpolation.hpp"
#include "app/input_script.hpp"
#include "app/options.hpp"
#include "app/replay_file.hpp"
#include "app/replay_recorder.hpp"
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
  /// The exit status: 0 clean, 1 a load fault, a failed screenshot or settings that could not be
  /// saved, 2 a bad script or replay. On the desktop Run returns when the run ends; in the browser the
  /// page's animation frames drive Frame and Run never returns (game_runner_loop.cpp,
  /// game_runner_loop_web.cpp).
  int Run();

  /// How long the game waits at exit for a store another program holds before it gives up.
  static constexpr double kSettingsExitWaitSeconds = 3.0;
  /// Replays kept in the data folder.
  static constexpr size_t kReplaysKept = 20;

 private:
  bool SetUp(int& status);
  bool LoadReplay(int& status);
  bool LoadScript(int& status);
  void OpenSettings();
  bool WillRecord() const;
  void NoteReplayStart();
  void StartRecording(engine::Vector2 screen);
  /// One frame; false once the run should end (status() then says how).
  bool Frame();
  int status() const { return status_; }
  /// After the last frame: the script's leftover targets, then the settings; the final status.
  int Finish();
  bool FeedScript(double until, int& status);
  bool CheckUnplayedTargets(int& status);
  void FeedReplay(long frame);
  bool ShouldStop(long frame, double elapsed) const;
  bool AfterRender(long frame);
  double FrameDelta(long frame);
  int FinishSettings(int status);

  RunOptions options_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::Window> window_;
  engine::Renderer* renderer_ = nullptr;
  std::unique_ptr<BodyInterpolation> interpolation_;
  InputScript script_;
  size_t nextEvent_ = 0;
  // Taps let go at the next frame: where, and by which pointer.
  std::vector<std::pair<engine::Vector2, int>> pendingReleases_;
  TraceWriter trace_;
  std::optional<Replay> replay_;
  engine::Vector2 replayScreen_;
  bool pumpingWindow_ = false;
  ReplayRecorder recorder_;
  ReplayHeader replayStart_;
  WatchTrace watch_;
  int status_ = 0;
  long frame_ = 0;
  double elapsed_ = 0.0;
  bool reachedLimit_ = false;  // stopped at --frames or --seconds, not by a quit
  std::chrono::steady_clock::time_point last_;
};

}  // namespace brawl::app
