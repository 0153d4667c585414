/*
 * Turns a pointer position into a value between 0 and 1 and moves the fill and handle anchors to
 * match. Presses and drags share SetFromPointer, which goes through SetValue and so notifies.
 */
#include "engine/ui/slider.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

void Slider::SetValue(float v) {
  float old = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping, so setting 1.5 on a slider already at 1 stays silent.
  if (value_ != old && onValueChanged) onValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Mathf::Clamp01(v);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = {0, fill->anchorMin.y};
    fill->anchorMax = {value_, fill->anchorMax.y};
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = {value_, handle->anchorMin.y};
    handle->anchorMax = {value_, handle->anchorMax.y};
  }
}

void Slider::SetFromPointer(Vector2 windowPosition) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || !IsInteractable()) return;
  UiRect r = rt->canvasRect();
  Vector2 p = Canvas::ScreenToReference(windowPosition);
  float width = r.size().x;
  // With the left edge at 100 and a width of 400, a pointer at 200 gives 0.25; a zero width would
  // divide by zero.
  if (width > 0) SetValue((p.x - r.min.x) / width);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data.position); }

}  // namespace engine
