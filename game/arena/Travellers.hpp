#pragma once
// Props that travel by themselves: bobbing back and forth along chosen world axes about where they
// were created (`MovementController`), or running along world z for ever (`ileri_git` forward,
// `geri_git` back).

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/arena/KinematicMover.hpp"

class MovementController : public engine::Component {
 public:
  bool moveX = false, moveY = false, moveZ = false;
  float speed = 0;
  engine::Vector3 amplitude{};
  void Awake() override;
  void Update() override;

 private:
  arena::KinematicMover mover_;
  float sayac_ = 0;
  engine::Vector3 baslangic_{};
};

class ileri_git : public engine::Component {
 public:
  void Update() override;

 private:
  arena::KinematicMover mover_;
};

class geri_git : public engine::Component {
 public:
  void LateUpdate() override;

 private:
  arena::KinematicMover mover_;
};
