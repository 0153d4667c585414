#pragma once
// A conveyor belt: its child segments slide along the belt's forward axis and, past `lastZPos` (local
// z), start again at `firstZPos`. Segments with kinematic bodies carry what stands on them; the belt
// object itself pushes nothing.

#include <vector>

#include "engine/scene/component.hpp"
#include "game/arena/KinematicMover.hpp"

class YuruyenBandEfekti : public engine::Component {
 public:
  float lastZPos = 0, firstZPos = 0, speed = 0;
  void Update() override;

 private:
  std::vector<arena::KinematicMover> segments_;
};
