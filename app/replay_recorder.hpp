#pragma once
// Writes a replay while the game runs: the header once, then each frame's time step and the input
// calls the platform (or a script) made during that frame's input phase. Calls the game itself makes
// later in the frame are not recorded, since the replayed game makes them again.

#include <fstream>
#include <string>

#include "app/replay_file.hpp"

namespace brawl::app {

class ReplayRecorder {
 public:
  ReplayRecorder() = default;
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// Starts writing to `path` (its folder is created); false with an error line when it cannot.
  bool Start(const std::string& path, const ReplayHeader& header);
  bool recording() const { return out_.is_open(); }
  /// The frame's input phase begins and ends: calls in between belong to the frame.
  void BeginInput(double dt);
  void EndInput() { capturing_ = false; }
  /// A message a script sent as the host this frame.
  void RecordHostMessage(const engine::HostMessage& m) {
    if (capturing_) frame_.host.push_back(m);
  }
  /// Writes the frame.
  void EndFrame();

  /// A new file name in `folder`: replay-YYYYmmdd-HHMMSS.replay (with a counter when taken).
  static std::string NewPath(const std::string& folder);
  /// Removes the oldest replay files of `folder` beyond the newest `keep`.
  static void Prune(const std::string& folder, size_t keep);

 private:
  std::ofstream out_;
  std::string path_;
  ReplayFrame frame_;
  bool capturing_ = false;
  long frames_ = 0;
};

}  // namespace brawl::app
