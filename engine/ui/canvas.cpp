/*
 * Converts between window and canvas pixels by one factor taken from the current Screen size.
 */
#include "engine/ui/canvas.hpp"

#include "engine/render/screen.hpp"

namespace engine {

float Canvas::ScaleFactor() {
  Vector2 s = Screen::size();
  // A 540 x 1920 window gives min(0.5, 1) = 0.5.
  return std::min(s.x / kReferenceResolution.x, s.y / kReferenceResolution.y);
}

Vector2 Canvas::CanvasSize() { return Screen::size() / ScaleFactor(); }
Vector2 Canvas::ReferenceToScreen(Vector2 reference) { return reference * ScaleFactor(); }
Vector2 Canvas::ScreenToReference(Vector2 screen) { return screen / ScaleFactor(); }

}  // namespace engine
