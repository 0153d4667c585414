#pragma once
// A text label placed in the world (a name over a head), always facing the camera and drawn over the
// scene's geometry (never hidden by it), sized by its distance like any object. Chinese, Latin, digits.

#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class TextMesh3D : public Component {
 public:
  std::string text;
  /// Height of a line in metres.
  float characterSize = 0.4f;
  Color color = Color::white();
  /// Outline around the letters, for legibility over any background; alpha 0 = none.
  Color outlineColor{0, 0, 0, 0.6f};
};

}  // namespace engine
