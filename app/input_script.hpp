#pragma once
// Scripted input: one JSON object a line, ordered by time (seconds of real time since start):
//   {"t": 1.5, "type": "tap", "target": "Canvas/Panel/StartButton"}
//   {"t": 2.0, "type": "press", "x": 540, "y": 900}   also "move" and "release"
//   {"t": 2.1, "type": "tap", "x": 700, "y": 900, "finger": 1}
//                                                      a pointer event of a second finger (0, the
//                                                      first, when left out; at most kMaxScriptFinger)
//   {"t": 3.0, "type": "key_down", "key": "Q"}         also "key_up"
//   {"t": 2.0, "host": {"object": "AdManager", "method": "SetPlatform", "argument": "OPPO"}}
//                                                      a message from the host, through the host bridge
// Positions are reference pixels (1080 x 1920, origin bottom left) and must lie on that screen.
// Everything that can be checked without the scene is checked here, with FILE:LINE: the line's form
// and length, its keys, key names, numbers; targets are looked up when their time comes.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/host/host_bridge.hpp"
#include "engine/ui/input.hpp"

namespace brawl::app {

struct ScriptEvent {
  enum class Type { Tap, Press, Move, Release, KeyDown, KeyUp, Host };
  int line = 0;
  double t = 0.0;
  Type type = Type::Tap;
  std::optional<engine::Vector2> position;  // reference pixels
  std::string target;                        // instead of a position
  int finger = 0;                            // pointer events: which finger (0 the first)
  engine::KeyCode key = engine::KeyCode::None;
  engine::HostMessage host;  // Type::Host
  bool isKey() const { return type == Type::KeyDown || type == Type::KeyUp; }
};

struct InputScript {
  std::string file;
  std::vector<ScriptEvent> events;
  /// "FILE:LINE: " for messages about an event.
  std::string Where(const ScriptEvent& ev) const { return file + ":" + std::to_string(ev.line) + ": "; }
};

/// Longest line a script may hold, in bytes.
constexpr size_t kMaxScriptLineBytes = 4096;
/// Highest finger a pointer event may name: ten fingers, 0 to 9.
constexpr int kMaxScriptFinger = 9;

/// Reads a script; on a fault returns nothing and sets `error` to "FILE:LINE: problem" (or
/// "FILE: problem" for a file that cannot be read: missing, a folder, too large).
std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error);
std::optional<InputScript> ParseInputScript(const std::string& text, const std::string& label, std::string& error);

}  // namespace brawl::app
