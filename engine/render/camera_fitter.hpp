#pragma once
// Keeps what a camera frames visible on any screen shape: on screens narrower than the reference aspect
// the vertical field of view widens so the horizontal view stays what it is at the reference aspect.
// Set `fieldOfView` (the vertical field of view at the reference aspect) at any time; applied each
// LateUpdate to the Camera on the same object.

#include "engine/scene/component.hpp"

namespace engine {

class CameraFitter : public Component {
 public:
  float fieldOfView = 60.0f;
  /// Width over height the fieldOfView is meant for (portrait 1080 x 1920).
  float referenceAspect = 1080.0f / 1920.0f;

  void SetFieldOfView(float degrees) { fieldOfView = degrees; }
  /// Vertical field of view to use at a given aspect.
  float FittedFieldOfView(float aspect) const;
  void LateUpdate() override;
  void Start() override { LateUpdate(); }
};

}  // namespace engine
