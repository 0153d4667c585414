/*
 * Shrinks an element while it is held and restores it on release, with pressed_ marking when
 * restScale_ holds a size to return to.
 */
#include "engine/ui/selectable.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::Interactable(gameObject()); }

Color Selectable::CurrentTint() const {
  if (!IsInteractable()) return disabledTint;
  return pressed_ ? pressedTint : Color::white();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  // A second press while held would store the shrunken scale as the rest scale.
  if (!IsInteractable() || pressed_) return;
  pressed_ = true;
  restScale_ = transform().localScale();
  transform().SetLocalScale(restScale_ * pressedScale);
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // Interactability is not checked here, so an element locked mid-press still regains its size.
  if (!pressed_) return;
  pressed_ = false;
  transform().SetLocalScale(restScale_);
}

void Selectable::OnDisable() {
  if (pressed_) OnPointerUp({});
}

}  // namespace engine
