#pragma once
// The application around the game: on a phone the activity that hosts it and its publisher SDK, on
// the desktop a stand-in. The game calls it by method name with string arguments; it answers, if at
// all, with messages through the bridge.

#include <string>
#include <vector>

namespace engine {

class HostBridge;

class Host {
 public:
  virtual ~Host() = default;
  /// Runs on the game thread. Answers go through `bridge` (SendMessage from any thread, or
  /// SendMessageAfter from this one).
  virtual void Call(const std::string& method, const std::vector<std::string>& args, HostBridge& bridge) = 0;
};

}  // namespace engine
