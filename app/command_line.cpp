/*
 * Turns the command line into RunOptions and passes control to the settings tool, the data
 * validation or a GameRunner. Parsing writes straight into the options, and the checks attached to
 * them refuse bad values before any file is opened for the run. Afterwards the asset root is set,
 * then the log file is opened, and then the chosen mode runs and its result becomes the exit
 * status. Bad usage and an unwritable log both end with status 2.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "app/game_runner.hpp"
#include "app/options.hpp"
#include "app/prefs_tool.hpp"
#include "app/validate.hpp"
#include "app/watch_options.hpp"
#include "engine/core/log.hpp"
#include "engine/core/quoted.hpp"
#include "engine/device/device.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"

namespace brawl::app {

namespace {
/// Paths and names given on the command line may not be empty ("--prefs ''" would otherwise mean the
/// player's real settings).
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); }, "TEXT");
/// Scene names are checked like every asset name (no "..", no over-long parts).
const CLI::Validator kAssetName(
    [](std::string& value) {
      // CLI11 takes an empty string as success and any other as the error text, so an empty
      // problem is passed on unchanged.
      std::string problem = engine::Assets::NameProblem(value);
      return problem.empty() ? problem : "cannot be used: " + problem;
    },
    "NAME");
}  // namespace

int Main(int argc, char** argv) {
  CLI::App cli{"A physics-driven ragdoll arena brawler."};
  cli.set_help_flag("-h,--help", "Show this help");
  RunOptions o;
  bool validate = false;
  auto* scene = cli.add_option("--scene", o.scene, "Start in this scene instead of the first one of the build list")
                    ->check(kAssetName);
  cli.add_flag("--headless", o.headless, "No window and no sound; a virtual clock of 1/fps per frame");
  // GameRunner::FrameDelta reads this only in a headless run without a replay: 50 gives steps of
  // 0.02 s.
  cli.add_option("--fps", o.fps, "Frames per second of the virtual clock")->check(CLI::Range(1, 1000));
  auto* frames = cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
  auto* seconds = cli.add_option("--seconds", o.seconds, "Stop after this many seconds of real time")
                      ->check(CLI::PositiveNumber);
  // At most one of the two limits can be given; GameRunner::ShouldStop ignores a limit that is
  // empty.
  frames->excludes(seconds);
  // Without it GameRunner::SetUp picks the seed: 1 for a headless run, the steady clock for a
  // windowed one.
  auto* seed = cli.add_option("--seed", o.seed, "Seed of the random generator");
  auto* prefsPath = cli.add_option("--prefs", o.prefsPath, "Saved-settings database to use")->check(kNotEmpty);
  cli.add_option("--log", o.logPath, "Also write the debug log to this file")->check(kNotEmpty);
  auto* input = cli.add_option("--input", o.inputPath, "Scripted input (one JSON object a line)")->check(kNotEmpty);
  cli.add_option("--trace", o.tracePath, "Per-frame state of every fighter, CSV")->check(kNotEmpty);
  auto* shot = cli.add_option("--screenshot", o.screenshotPath, "Write a PNG of frame --at-frame")->check(kNotEmpty);
  cli.add_option("--at-frame", o.screenshotFrame, "Frame to capture")->needs(shot)->check(CLI::PositiveNumber);
  cli.add_option("--assets", o.assetsDir, "Folder of the game's data (default: found next to the program)")
      ->check(kNotEmpty);
  auto* bot = cli.add_flag("--bot", o.bot, "Let the test bot play the player's fighter");
  AddWatchOptions(cli, o);
  std::string size;
  auto* sizeOption = cli.add_option("--size", size, "Window size WxH, e.g. 1080x1920 (default 540x960)")
      ->check([&o](const std::string& text) -> std::string {
        int w = 0, h = 0;
        char x = 0, rest = 0;
        // The fourth conversion is there to catch trailing text: "1080x1920" fills three fields
        // and passes, "1080x1920p" fills four and is refused.
        if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 1 ||
            h < 1 || w > 8192 || h > 8192)
          return "expected WxH with sides from 1 to 8192, e.g. 1080x1920";
        // The check itself stores the result; the size string only holds the raw text, and a
        // refused value leaves both sides as they were.
        o.width = w;
        o.height = h;
        return "";
      });
  auto* clock =
      cli.add_option("--clock", o.clock, "The device's local clock at the start (YYYY-MM-DDTHH:MM); it runs on from there")
          ->check([](const std::string& s) {
            return engine::Device::ParseLocalTime(s) ? "" : "expected YYYY-MM-DDTHH:MM (or with :SS), got " + engine::Quoted(s);
          });
  auto* hostConfig =
      cli.add_option("--host-config", o.hostConfigPath, "The desktop host's configuration instead of the shipped one")
          ->check(CLI::ExistingFile);
  auto* replay = cli.add_option("--replay", o.replayPath, "Play a recorded match back (headless or windowed)")
                     ->check(kNotEmpty);
  auto* record = cli.add_option("--record", o.recordPath, "Also write a replay of this run to this file")
                     ->check(kNotEmpty);
  // A replay brings its own seed, scene, input, player, settings, screen, clock and host.
  for (CLI::Option* taken : {scene, seed, input, bot, prefsPath, record, sizeOption, clock, hostConfig})
    replay->excludes(taken);
  cli.add_flag("--validate", validate, "Load every template and scene, print each fault, exit 1 on any");

  auto* prefs = cli.add_subcommand("prefs", "Read or change the saved settings");
  std::vector<std::string> prefsArgs;
  prefs->add_option("args", prefsArgs, "get KEY | set KEY VALUE | set-string KEY VALUE | dump | erase")->required();
  // Writes the same field as the top-level --prefs, so the database can be named before or after
  // the word prefs.
  prefs->add_option("--prefs", o.prefsPath, "Saved-settings database to use")->check(kNotEmpty);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // cli.exit prints the help or the error. Help counts as success and gives 0; every other code
    // becomes 2.
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }

  engine::Assets::SetRoot(o.assetsDir.empty() ? engine::Assets::Discover(argv[0]) : o.assetsDir);
  if (!o.logPath.empty() && !engine::Log::OpenFile(o.logPath)) {
    std::cerr << "cannot write the log file " << o.logPath << "\n";
    return 2;
  }

  // Tested before --validate, so when both are given only the settings tool runs.
  if (prefs->parsed())
    return PrefsTool(o.prefsPath.empty() ? engine::PlayerPrefs::DefaultPath() : o.prefsPath, prefsArgs, std::cout,
                     std::cerr);
  if (validate) return Validate(std::cout);
  // The options are moved into the runner here, so o must not be read after this line.
  GameRunner runner(std::move(o));
  return runner.Run();
}

}  // namespace brawl::app
