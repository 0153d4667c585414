#pragma once
// How the podium figures react, each a full fighter body with its own record (on the same object, or on
// the body below the figure's root where the reaction sits on the root):
// `sevinme` cheers with the winner's arm and waist pose from 2 s, `uzulme` shakes its head from 1 s,
// `uzulme2` only steadies its shins. All three steady the shins before the first frame, so the figure
// stands on its block.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

class PlayerController_A;

/// Shared by the three: the record, taken when the figure is created, and the shins' lock.
class PodiumFigure : public engine::Component {
 public:
  engine::Ref<PlayerController_A> controller;

  void Awake() override;
  void Start() override;

 protected:
  /// Runs `frame` once a frame from `delay` seconds after the start while the timer is 200 s or less.
  engine::Routine EveryFrameFrom(float delay);
  virtual void PoseFrame() {}
};

class sevinme : public PodiumFigure {
 public:
  static constexpr float kStartDelay = 2.0f;
  void Start() override;

 protected:
  void PoseFrame() override;
};

class uzulme : public PodiumFigure {
 public:
  static constexpr float kStartDelay = 1.0f;
  /// The head's hinge: spring and swing in degrees, and how fast it swings (radians per second).
  static constexpr float kHeadSpring = 30.0f, kHeadSwing = 30.0f, kHeadRate = 3.0f;
  void Start() override;

 protected:
  void PoseFrame() override;
};

class uzulme2 : public PodiumFigure {};
