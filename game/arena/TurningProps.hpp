#pragma once
// Props that turn by themselves about their own axes: steadily about one axis (`Rotator`) or all three
// (`RotationController`), one full turn about z at a fixed interval (`rotate_timer`), or at speeds drawn
// once at random per axis (`rotateAllAxis`). A prop with a kinematic body turns through the physics, so
// a spinning bar sweeps fighters along.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/arena/HareketliObje.hpp"
#include "game/arena/KinematicMover.hpp"

namespace arena {
/// A base that turns its object by a rotation about its own axes, through a kinematic body if it has one.
class TurningProp : public engine::Component {
 protected:
  void TurnOwn(const engine::Quaternion& byOwnAxes);
  KinematicMover& Mover();

 private:
  KinematicMover mover_;
};
}  // namespace arena

class Rotator : public arena::TurningProp {
 public:
  Axis axis = Axis::Y;
  float speed = 0;  // degrees per second
  void Update() override;
};

class RotationController : public arena::TurningProp {
 public:
  float speedX = 20, speedY = 40, speedZ = 80;  // degrees per second
  void Update() override;
};

class rotate_timer : public arena::TurningProp {
 public:
  bool rotate = false;
  float timer = 0;  // seconds between turns
  float speed = 0;  // degrees per second
  void Start() override;
  void Update() override;
  /// Scheduled every `timer` seconds: starts a turn.
  void don();

 private:
  engine::Vector3 baslangicAcilari_{};
};

class rotateAllAxis : public arena::TurningProp {
 public:
  int XspeedMin = 0, XspeedMax = 0, YspeedMin = 0, YspeedMax = 0, ZspeedMin = 0, ZspeedMax = 0;
  int xSpeed = 0, ySpeed = 0, zSpeed = 0;  // drawn in Start, degrees per second
  void Start() override;
  void FixedUpdate() override;
};
