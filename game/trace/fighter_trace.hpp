#pragma once
// The fighters' columns of the run trace.

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace brawl {

/// Column names after frame,time,scene.
std::vector<std::string> FighterTraceColumns();
/// One row per fighter of the loaded scenes, in the order of FighterTraceColumns.
std::vector<std::vector<std::string>> FighterTraceRows(engine::World& world);

}  // namespace brawl
