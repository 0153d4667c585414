#pragma once
// Level1 brought to a running match in a world the benchmark holds: through the start panel and the
// countdown, and two seconds of play.

#include <functional>

#include "engine/scene/world.hpp"

namespace brawl::bench {

/// `frame` runs one frame of the world (rendering it, for instance); with `botPlays` the test bot plays
/// the player's fighter. False when no match started.
bool StartRunningMatch(engine::World& world, const std::function<void()>& frame, bool botPlays = false);

}  // namespace brawl::bench
