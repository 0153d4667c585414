#pragma once
// The click sound of a button: added to the button on the same object before its first frame.

#include "engine/scene/type_registry.hpp"

class ButtonClick : public engine::Component {
 public:
  void Start() override;
};
