#pragma once
// What the command line asked for.

#include <optional>
#include <string>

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
};

}  // namespace brawl::app
