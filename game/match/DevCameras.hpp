/*
 * Declares three components whose public members, where they have them, are the settings
 * registered by name in the source file, while the private ones hold running state.
 */
#pragma once
// Cameras for looking around while developing: look-at, orbit (mouse) and free flight (keyboard).

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Transform;
}

class follow_cam : public engine::Component {
 public:
  engine::Ref<engine::Transform> player;
  void LateUpdate() override;
};

class ControlCamara : public engine::Component {
 public:
  engine::Ref<engine::Transform> Objetivo;
  engine::Vector3 PosCam{0, -5, 10};
  float VelZoom = 1, MinZoom = 0.5f, MaxZoom = 3, VelRot = 100;
  // AlturaCamInput replaces PosCam.y in each Update, so the y given in PosCam lasts only until
  // then.
  float AlturaCamInput = 1, Maxaltura = -10, Minaltura = -0.5f;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  float ZoomActual = 1, AlturaCam = -5, Rotinput = 0;
};

class CameraFlyController : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  float speed = 4;
  engine::Transform* tr = nullptr;
  engine::Vector2 mpStart{};
  engine::Vector3 originalRotation{};
  // Real time of the last Update; a double keeps short frame differences exact in long sessions.
  double t = 0;
};
