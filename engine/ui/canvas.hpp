#pragma once
// The root of an interface: its children are laid out for the reference screen of 1080 x 1920 and
// scaled to the window by the largest factor that keeps the whole reference screen visible; the canvas
// then spans the whole window (on a wider screen it is wider than 1080 canvas pixels). Canvases draw
// by sortingOrder, then in hierarchy order; within a canvas, later siblings draw on top.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Canvas : public Component {
 public:
  static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};
  int sortingOrder = 0;

  /// Window pixels per reference (canvas) pixel for the current screen.
  static float ScaleFactor();
  /// Size of the canvas in canvas pixels for the current screen.
  static Vector2 CanvasSize();
  static Vector2 ReferenceToScreen(Vector2 reference);
  static Vector2 ScreenToReference(Vector2 screen);
};

}  // namespace engine
