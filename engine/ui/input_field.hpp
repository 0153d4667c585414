#pragma once
// A one-line text input. A tap focuses it and starts the platform's text input (with input methods for
// Chinese); typed text is appended up to characterLimit characters; Backspace deletes the last
// character; Return or a tap elsewhere ends editing. Shows `placeholder` (dimmed) while empty.

#include <functional>
#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  std::string text;
  std::string placeholder;
  int characterLimit = 24;
  /// The label showing the text (and the placeholder when empty).
  Ref<Text> textComponent;
  Color placeholderColor{1, 1, 1, 0.45f};
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  /// Appends typed UTF-8 text, respecting the limit.
  void Append(std::string_view utf8);
  void Backspace();

  void OnPointerClick(const PointerEventData& data) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Refresh();
  bool focused_ = false;
  Color textColor_ = Color::white();
  bool colorKnown_ = false;
};

}  // namespace engine
