#pragma once
// Common behaviour of pressable elements: an interactable switch and the press feedback (the element's
// graphic darkens and the element shrinks slightly while held, as players expect of a phone button).

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  Color pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};
  /// Scale while pressed; 1 = none.
  float pressedScale = 0.95f;

  bool pressed() const { return pressed_; }
  /// True when this and every enclosing canvas group let it be used.
  bool IsInteractable() const;
  /// Tint its graphic draws with now.
  Color CurrentTint() const;

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
  Vector3 restScale_{1, 1, 1};
};

}  // namespace engine
