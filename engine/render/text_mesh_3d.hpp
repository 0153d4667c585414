#pragma once
// A text label placed in the world (a name over a fighter's head), facing the camera, drawn over the
// scene's geometry without being hidden by it when `onTop` is set. Chinese, Latin and digits.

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
  bool faceCamera = true;
  bool onTop = true;
};

}  // namespace engine
