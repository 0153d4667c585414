/*
 * Recomputes the vertical field of view from the current aspect and writes it to the sibling
 * Camera, overwriting other changes.
 */
#include "engine/render/camera_fitter.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

float CameraFitter::FittedFieldOfView(float aspect) const {
  if (aspect <= 0.0f || aspect >= referenceAspect) return fieldOfView;
  // Keep the horizontal half-angle of the reference aspect.
  float tanHalfH = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * referenceAspect;
  // For 60 degrees at 0.5625, an aspect of 0.45 gives about 71.6.
  return 2.0f * std::atan(tanHalfH / aspect) * Mathf::Rad2Deg;
}

void CameraFitter::LateUpdate() {
  if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = FittedFieldOfView(camera->aspect());
}

}  // namespace engine
