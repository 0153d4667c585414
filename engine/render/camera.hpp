#pragma once
// A perspective camera. Every enabled camera draws the world, lowest depth first; a camera with
// clearFlags DepthOnly draws over the one before it.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

enum class CameraClearFlags { SolidColor, DepthOnly };

struct Ray {
  Vector3 origin;
  Vector3 direction;
};

class Camera : public Component {
 public:
  /// Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0.0f;

  /// The enabled camera tagged "MainCamera", else the first enabled camera; null if none.
  static Camera* main();

  /// Width over height of the screen the camera draws to (the window, or the virtual screen).
  float aspect() const;
  /// World point to window pixels (origin bottom left); z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Ray from the camera through a point in window pixels.
  Ray ScreenPointToRay(Vector2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
