#pragma once
// The rectangle of an interface element, relative to its parent's rectangle: anchors (fractions of the
// parent's rectangle), a pivot (fraction of the own rectangle), the pivot's offset from the anchor point,
// and the size added to the anchors' span. Units are canvas pixels (the 1080 x 1920 reference screen,
// widened or heightened to the window's shape), origin bottom left. The transform's local scale scales
// the rectangle and its children about the pivot (button press feedback); rotation is ignored.
// An element with no RectTransform parent is laid out against the whole canvas.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

struct UiRect {
  Vector2 min, max;
  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  /// Stretch to fill the parent with the given margins (left, bottom, right, top insets).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  /// The rectangle in canvas pixels, scale applied.
  UiRect canvasRect() const;
  /// The rectangle's size before scaling (what anchors and sizeDelta give).
  Vector2 rectSize() const;
  /// Canvas pixels per own unit along each axis (product of the scales above).
  Vector2 canvasScale() const;
  RectTransform* parentRect() const;

 private:
  struct Frame {
    Vector2 pivotPosition;  // canvas pixels
    Vector2 scale;
    Vector2 size;           // unscaled
  };
  Frame ComputeFrame() const;
};

}  // namespace engine
