#pragma once
// What the command line asked for.

#include <optional>
#include <string>
#include <vector>

namespace brawl::app {

struct RunOptions {
  std::string scene;  // empty: the first scene of the build list
  bool headless = false;
  int fps = 60;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::optional<unsigned long long> seed;
  std::string prefsPath;
  std::string logPath;
  std::string inputPath;
  std::string tracePath;
  std::string screenshotPath;
  long screenshotFrame = 1;
  std::string assetsDir;
  bool bot = false;
  std::string replayPath;  // play this replay back instead of taking input
  std::string recordPath;  // write a replay here (windowed runs also write one to the data folder)
  std::vector<std::string> watchNames;  // --watch, with --watch-trace
  std::string watchTracePath;
  /// Window size (and the virtual screen's size without a window).
  int width = 540, height = 960;
  std::string clock;             // the device's local clock at the start, "YYYY-MM-DDTHH:MM"
  std::string hostConfigPath;    // replaces assets/config/desktop_host.json
};

}  // namespace brawl::app
