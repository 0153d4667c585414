/*
 * Works out where an interface element lies on the canvas from its anchors, pivot, offset and
 * size. ComputeFrame climbs through the parent rectangles to the canvas and builds the result on
 * the way back down; the public queries each take a part of it. Nothing is cached, so changes show
 * at once, but each query repeats the climb.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

// Looks at the direct parent only: a plain transform in between ends the chain, and the element is
// laid out against the whole canvas.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-(left + right), -(bottom + top)};
  // With anchors spanning the parent, the pivot sits at its fraction of the inset rectangle.
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

RectTransform::Frame RectTransform::ComputeFrame() const {
  // A canvas is the root: its own anchors, offset and local scale are ignored.
  if (GetComponent<Canvas>()) {
    Vector2 size = Canvas::CanvasSize();
    return {Mul(pivot, size), {1, 1}, size};
  }
  Vector2 parentSize, parentMin{0, 0}, origin{0, 0}, scale{1, 1};
  if (RectTransform* p = parentRect()) {
    Frame pf = p->ComputeFrame();
    parentSize = pf.size;
    // Positions are measured from the parent's pivot in the parent's unscaled units, so a 400 wide
    // parent with pivot 0.5 starts at -200.
    parentMin = -Mul(pf.size, p->pivot);
    origin = pf.pivotPosition;
    scale = pf.scale;
  } else {
    parentSize = Canvas::CanvasSize();
  }
  Vector2 aMin = parentMin + Mul(parentSize, anchorMin), aMax = parentMin + Mul(parentSize, anchorMax);
  Vector2 size = (aMax - aMin) + sizeDelta;
  Vector2 pivotLocal = aMin + Mul(aMax - aMin, pivot) + anchoredPosition;
  Vector3 s = transform().localScale();
  // The offset uses the parents' scale; the own local scale affects only the size and the
  // children. With the parent's pivot at 540, scale 0.5 and pivotLocal.x 140, the pivot lands at
  // 610.
  return {origin + Mul(scale, pivotLocal), Mul(scale, {s.x, s.y}), size};
}

UiRect RectTransform::canvasRect() const {
  Frame f = ComputeFrame();
  Vector2 extent = Mul(f.scale, f.size);
  Vector2 min = f.pivotPosition - Mul(extent, pivot);
  UiRect r{min, min + extent};
  // A negative scale turns the rectangle round, and UiRect::Contains needs min below max: 350 to
  // 250 becomes 250 to 350.
  if (r.max.x < r.min.x) std::swap(r.min.x, r.max.x);
  if (r.max.y < r.min.y) std::swap(r.min.y, r.max.y);
  return r;
}

Vector2 RectTransform::rectSize() const { return ComputeFrame().size; }
Vector2 RectTransform::canvasScale() const { return ComputeFrame().scale; }

}  // namespace engine
