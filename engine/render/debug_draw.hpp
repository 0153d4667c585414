#pragma once
// Line segments for debugging (the physics draws its colliders and contacts here). Lines are drawn by
// the developer overlay when its physics view is on; a source is asked for lines only then.

#include <functional>
#include <vector>

#include "engine/core/debug_line.hpp"

namespace engine {

class DebugDraw {
 public:
  /// Lines for one frame; the source appends to the vector it is given.
  using LineSource = std::function<void(std::vector<DebugLine>&)>;
  static void SetLineSource(LineSource source);
  static const LineSource& lineSource();
  /// Lines drawn once, this frame (cleared after rendering).
  static void Line(Vector3 from, Vector3 to, Color color = Color::green());
  static std::vector<DebugLine>& frameLines();
};

}  // namespace engine
