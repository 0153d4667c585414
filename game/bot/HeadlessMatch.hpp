#pragma once
// One whole match run in this process with the headless virtual clock, for benchmarks and whole-match
// tests: the scene is loaded, the start control is pressed, and the run stops when one fighter is left
// or the play time runs out.

#include <cstdint>
#include <string>

namespace brawl::bot {

struct MatchSetup {
  std::string scene = "Level1";
  uint64_t seed = 1;
  /// The bot plays the player's fighter; otherwise it only presses the start control and the fighter
  /// is left to itself.
  bool botPlays = true;
  double maxPlaySeconds = 180.0;
  /// Saved-settings database for the run (a fresh file per run keeps runs independent).
  std::string prefsPath;
  int fps = 60;
};

struct MatchOutcome {
  bool loaded = false;
  bool started = false;
  /// One fighter left.
  bool ended = false;
  /// Game time from the end of the countdown to the end (or to the limit).
  double playSeconds = 0;
  /// Game time of the whole run, start panel and countdown included.
  double simulatedSeconds = 0;
  double wallSeconds = 0;
  int fighters = 0;
  /// Fighters still in when the run stopped.
  int fightersLeft = 0;
  /// The player's finishing place (1 = won), 0 while still in when the run stopped.
  int playerPlace = 0;
  int playerEliminations = 0;
};

MatchOutcome RunHeadlessMatch(const MatchSetup& setup);

}  // namespace brawl::bot
