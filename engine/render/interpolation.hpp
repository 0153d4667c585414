#pragma once
// The seam through which the physics makes rigid bodies look smooth between fixed steps.
//
// The renderer asks the installed source, once per rendered frame, for every body whose drawn pose
// should differ from its transform (usually a blend of the previous and current fixed-step poses by
// the fraction of a step the accumulator holds). Everything at or below such a body is drawn moved with
// it. Without a source, transforms are drawn as they are.

#include <functional>

#include "engine/core/math.hpp"

namespace engine {

class Transform;

class InterpolationSource {
 public:
  virtual ~InterpolationSource() = default;
  /// Calls `visit(bodyTransform, drawnPosition, drawnRotation)` for each body to draw interpolated.
  virtual void ForEachInterpolatedPose(const std::function<void(const Transform&, Vector3, Quaternion)>& visit) = 0;
};

}  // namespace engine
