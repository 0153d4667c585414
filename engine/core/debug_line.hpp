#pragma once
// A coloured line segment in world space, the unit of debug drawing shared by the physics, the
// navigation and the renderer.

#include "engine/core/math.hpp"

namespace engine {

struct DebugLine {
  Vector3 from, to;
  Color color;
};

}  // namespace engine
