#pragma once
// Plays the win sound a fixed delay after its object is shown, once per showing; hiding the object
// before then drops that sound.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

class WinSFX : public engine::Component {
 public:
  float delay = 2.0f;

  void OnEnable() override;

 private:
  engine::Routine PlayAfterDelay();
};
