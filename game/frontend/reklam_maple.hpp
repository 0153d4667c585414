#pragma once
// The cross-promotion banner of another game: on a wide screen it takes a fixed size, and its button
// opens the promoted game's store page (configured) through the device's URL opener.

#include "engine/scene/type_registry.hpp"

class reklam_maple : public engine::Component {
 public:
  static constexpr float kWideScreenRatio = 1.4f;
  static constexpr float kWideWidth = 760.0f, kWideHeight = 882.0f;

  void Start() override;
  void Link_maple();
};
