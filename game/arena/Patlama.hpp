#pragma once
// A blast: each time its object is shown it jerks every fighter within 10 m towards the blast, one
// impulse for each of the fighter's colliders in reach, and the blast object goes 2 s after it was
// first shown.

#include "engine/scene/component.hpp"

class Patlama : public engine::Component {
 public:
  void OnEnable() override;
};
