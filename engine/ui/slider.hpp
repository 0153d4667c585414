#pragma once
// A horizontal slider from 0 to 1: pressing sets the value under the pointer and dragging follows it.
// The fill's right anchor and the handle's anchors follow the value.

#include <functional>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Slider : public Selectable, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Slider() { pressedScale = 1.0f; }
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  std::function<void(float)> onValueChanged;

  float value() const { return value_; }
  /// Clamps to 0..1; calls onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  void OnPointerDown(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData&) override {}
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData&) override {}
  void Start() override { UpdateVisuals(); }

 private:
  void SetFromPointer(Vector2 windowPosition);
  void UpdateVisuals();
  float value_ = 0.0f;
};

}  // namespace engine
