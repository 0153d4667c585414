#pragma once
// A replay: what a run took from outside, enough to play it again bit for bit. The first line is a
// JSON header, then one JSON line per frame:
//   {"replay": 1, "build": "…", "data": "…", "seed": 123, "scene": "", "bot": false, "screen": [540, 960],
//    "clock": "2024-05-04T18:30:00", "hostConfig": "", "settings": [["Level", 3], ["USERNAME", "Ada"]]}
//   {"dt": 0.016667, "in": [["pointer", 0, 270, 480, 0], ["key", 17, true], ...]}
// "in" lists the frame's input calls in order: ["key", code, down], ["button", n, down],
// ["pointer", 0 press | 1 move | 2 release, x, y, id], ["scroll", x, y], ["text", "…"],
// ["screen", w, h]; "host" lists messages a script sent as the host: [object, method, argument,
// source]. Numbers are written so they read back exactly.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/host/host_bridge.hpp"
#include "engine/ui/input.hpp"

namespace brawl::app {

struct ReplayHeader {
  std::string build;
  std::string data;
  unsigned long long seed = 0;
  std::string scene;  // "" = the first scene of the build list
  bool bot = false;
  engine::Vector2 screen{540, 960};
  std::string clock;       // the local date and time when it started, YYYY-MM-DDTHH:MM:SS
  std::string hostConfig;  // --host-config of the run ("" for the shipped one)
  /// The saved settings when it started: key and int or string value.
  std::vector<std::pair<std::string, std::variant<int, std::string>>> settings;
};

struct ReplayFrame {
  double dt = 0;
  std::vector<engine::InputFeed> input;
  std::vector<engine::HostMessage> host;  // messages a script sent as the host
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;
};

std::string ReplayHeaderLine(const ReplayHeader& header);
std::string ReplayFrameLine(const ReplayFrame& frame);
/// The whole text of a replay; on a fault nothing, with "LABEL:LINE: problem" in `error`.
std::optional<Replay> ParseReplay(const std::string& text, const std::string& label, std::string& error);

}  // namespace brawl::app
