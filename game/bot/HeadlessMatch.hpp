#pragma once
// One whole match run in this process with the headless virtual clock, for benchmarks and whole-match
// tests: the scene is loaded, the start control is pressed, and the run stops when one fighter is left
// or the play time runs out.

#include <cstdint>
#include <string>
#include <vector>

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
  /// Switch on every opponent of the scene, not only those the match manager activates: the
  /// seven-fighter load figures.
  bool allOpponents = false;
  /// When set, the run writes the fighters' trace there, as the game's --trace does.
  std::string tracePath;
};

/// One fighter leaving the match, as the run saw it.
struct Elimination {
  /// The fighter's number (0 = the player's).
  int number = 0;
  /// Game time after the end of the countdown.
  double atSeconds = 0;
  /// Someone held it within the last `kHeldWindowSeconds`: a throw, or a fall while being carried.
  bool heldRecently = false;
  /// Someone held it within `kHeldWindowSeconds` before it last sank below the arena's floor: the same
  /// count, started when its fall began. A throw off a high rim falls for seconds before the edge
  /// zone far below takes it, and counted from the elimination it read as a fall of its own.
  bool heldBeforeFall = false;
};

/// How far back a hold still counts for an elimination: a throw's flight and fall take about 2 s.
constexpr double kHeldWindowSeconds = 3.0;
/// A fighter whose pivot is this far below where it stood at the start has left the floor.
constexpr float kBelowFloorMetres = 1.0f;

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
  /// Wall time of the median frame of play (from the end of the countdown on): what a level costs.
  double medianFrameSeconds = 0;
  int fighters = 0;
  /// Fighters still in when the run stopped.
  int fightersLeft = 0;
  /// The player's finishing place (1 = won), 0 while still in when the run stopped.
  int playerPlace = 0;
  int playerEliminations = 0;
  /// Game time after the countdown at which the player's fighter was eliminated; negative while in.
  double playerOutSeconds = -1;
  /// Every elimination until the match was decided, in order.
  std::vector<Elimination> eliminations;
  /// Punches, headbutts and kicks started by all the match's fighters until the run stopped.
  int strikes = 0;
};

MatchOutcome RunHeadlessMatch(const MatchSetup& setup);

/// Once the countdown has begun in the current match scene, switches on every opponent the match
/// manager left inactive; false (and nothing done) before that.
bool ActivateEveryOpponent();

}  // namespace brawl::bot
