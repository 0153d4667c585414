/*
 * Edits a line of text and mirrors it into a label. A click or a direct call gives the field
 * focus; from then on Update passes the frame's typed text and keys from Input to Append,
 * Backspace and DeactivateInputField. Each of these calls Refresh before running its callback, so
 * the label is already current when game code hears of the change.
 */
#include "engine/ui/input_field.hpp"

#include <SDL2/SDL.h>

#include "engine/core/time.hpp"
#include "engine/render/font.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input.hpp"

namespace engine {

void InputField::Start() {
  if (!textComponent) textComponent = GetComponentInChildren<Text>();
  Refresh();
}

void InputField::OnPointerClick(const PointerEventData&) {
  // Only clicks check this; calling ActivateInputField directly focuses the field regardless.
  if (IsInteractable()) ActivateInputField();
}

void InputField::ActivateInputField() {
  if (focused_) return;
  focused_ = true;
  if (auto* es = EventSystem::current()) es->SetFocus(this);
  // Skipped without SDL video, so the field also works with no window.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  // Focus is cleared only if this field still holds it, so another field that has just taken it
  // keeps it.
  if (auto* es = EventSystem::current(); es && es->focused() == this) es->SetFocus(nullptr);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
  Refresh();
  if (onEndEdit) onEndEdit(text);
}

void InputField::Append(std::string_view utf8) {
  std::u32string current = DecodeUtf8(text);
  bool changed = false;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c < 0x20 || c == 0x7F) continue;  // control characters never enter a one-line field
    // Counts code points, not bytes, and keeps what fits: with a limit of 5, adding "def" to "abc"
    // gives "abcde". A limit of 0 or less means no limit.
    if (characterLimit > 0 && static_cast<int>(current.size()) >= characterLimit) break;
    current.push_back(c);
    changed = true;
  }
  if (!changed) return;
  text = EncodeUtf8(current);
  Refresh();
  if (onValueChanged) onValueChanged(text);
}

void InputField::Backspace() {
  std::u32string current = DecodeUtf8(text);
  if (current.empty()) return;
  // Works on decoded text, so a multi-byte character goes as a whole.
  current.pop_back();
  text = EncodeUtf8(current);
  Refresh();
  if (onValueChanged) onValueChanged(text);
}

void InputField::Update() {
  if (!focused_) {
    Refresh();
    return;
  }
  // Typed text is handled before Return, so characters arriving in the same frame reach onEndEdit.
  // Escape ends editing the same way and does not restore the old text.
  if (!Input::inputString().empty()) Append(Input::inputString());
  if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
  Refresh();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Refresh() {
  Text* label = textComponent.get();
  if (!label) return;
  // Remembers the label's own colour once, before the placeholder colour can overwrite it.
  if (!colorKnown_) {
    textColor_ = label->color;
    colorKnown_ = true;
  }
  // The caret shows for the first half of each second: on at 12.3, off at 12.7.
  bool caretOn = focused_ && std::fmod(Time::unscaledTime, 1.0) < 0.5;
  if (text.empty() && !focused_) {
    label->text = placeholder;
    label->color = placeholderColor;
  } else {
    label->text = text + (caretOn ? "|" : "");
    label->color = textColor_;
  }
}

}  // namespace engine
