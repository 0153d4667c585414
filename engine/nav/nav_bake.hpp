#pragma once
// Baking a navigation mesh from gathered geometry: a pure function of its arguments, so it runs on a
// worker thread while the game thread goes on. Not part of the public API.

#include <memory>
#include <string>

#include "engine/nav/nav_data.hpp"
#include "engine/nav/nav_geometry.hpp"
#include "engine/nav/navigation_world.hpp"

namespace engine::detail {

/// The polygon flag of walkable polygons (the query filter includes only these).
constexpr unsigned short kWalkFlag = 1;

struct BakeResult {
  std::unique_ptr<NavData> parts;  // mesh, query, crowd and polygon mesh; empty when `error` is set
  std::string error;               // the one error line to log, or ""
};

/// Refuses geometry whose bounds are not finite or whose grid would exceed `settings.maxCells`.
BakeResult BakeMesh(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

}  // namespace engine::detail
