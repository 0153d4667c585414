#pragma once
// A constant-colour outline around every mesh renderer at or below this object (a highlight for the
// selected or grabbed thing). Width in window pixels, so it reads the same at any distance.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Outline : public Component {
 public:
  Color color{1.0f, 0.85f, 0.2f, 1.0f};
  float width = 3.0f;
};

}  // namespace engine
