#pragma once
// A text label placed in the world (a name over a head), always facing the camera and sized by its
// distance like any object. Chinese, Latin, digits. By default it draws over the scene's geometry, so a
// name stays readable when its owner is behind something; a label painted on the world (a sign, a
// number on a wall) clears drawOnTop and is hidden by what stands in front of it.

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
  /// False: hidden by geometry nearer the camera than the label's position.
  bool drawOnTop = true;
};

}  // namespace engine
