#pragma once
// Scripted input: one JSON object a line, ordered by time (seconds of real time since start):
//   {"t": 1.5, "type": "tap", "target": "Canvas/Panel/StartButton"}
//   {"t": 2.0, "type": "press", "x": 540, "y": 900}   also "move" and "release"
//   {"t": 3.0, "type": "key_down", "key": "Q"}         also "key_up"
//   {"t": 2.0, "host": {"object": "AdManager", "method": "SetPlatform", "argument": "OPPO"}}
//                                                      a message from the host, through the host bridge
// Positions are reference pixels (1080 x 1920, origin bottom left).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/host/host_bridge.hpp"

namespace brawl::app {

struct ScriptEvent {
  enum class Type { Tap, Press, Move, Release, KeyDown, KeyUp, Host };
  int line = 0;
  double t = 0.0;
  Type type = Type::Tap;
  std::optional<engine::Vector2> position;  // reference pixels
  std::string target;                        // instead of a position
  std::string key;
  engine::HostMessage host;  // Type::Host
};

struct InputScript {
  std::string file;
  std::vector<ScriptEvent> events;
};

/// Reads a script; on a malformed line returns nothing and sets `error` to "FILE:LINE: problem".
std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error);
std::optional<InputScript> ParseInputScript(const std::string& text, const std::string& label, std::string& error);

}  // namespace brawl::app
