#pragma once
// Whole headless matches run side by side, each in a process of its own: a match uses the engine's
// process-wide state (clock, random generator, saved settings), so matches cannot share a process at
// the same time, and a fresh process per match keeps every result independent of the others and of
// the order they ran in. Results come back in the order of the setups.

#include <vector>

#include "engine/physics/physics_world.hpp"
#include "game/bot/HeadlessMatch.hpp"

namespace brawl::bench {

/// How many matches run at once: BRAWL_BENCH_JOBS when set (a shared machine), else one per core.
int MatchJobs();

/// A match's outcome and where its fixed steps' time went, as its own process measured them.
struct TimedOutcome {
  bot::MatchOutcome match;
  engine::PhysicsStepTimes physics;
};

/// Runs every setup in a child process, at most `jobs` at a time. A setup with an empty prefsPath gets
/// a fresh settings file of its own. A child that fails reports an outcome that never loaded.
std::vector<bot::MatchOutcome> RunMatches(const std::vector<bot::MatchSetup>& setups, int jobs);
std::vector<TimedOutcome> RunTimedMatches(const std::vector<bot::MatchSetup>& setups, int jobs);

}  // namespace brawl::bench
