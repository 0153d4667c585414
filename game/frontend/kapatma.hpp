#pragma once
// A panel that hides itself a set time of real time after each time it is shown.

#include "engine/scene/type_registry.hpp"

class kapatma : public engine::Component {
 public:
  float speed = 1.0f;

  void OnEnable() override;

 private:
  engine::Routine HideLater();
};
