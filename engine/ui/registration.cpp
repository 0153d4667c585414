// Scene-file names of the interface components and their fields.

#include "engine/scene/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/touch_surface.hpp"

namespace engine {

// Lists the members of PersistentCall by name, so the registry can handle it as a record inside a
// component's field.
template <> struct RecordFields<PersistentCall> {
  static void Register(RecordBuilder<PersistentCall>& r) {
    r.Field("target", &PersistentCall::target).Field("method", &PersistentCall::method).Field("argument", &PersistentCall::argument);
  }
};

namespace {
// The lambda runs during static initialisation, and registering the enums is its real work. The
// bool exists only to trigger it and is not read, hence maybe_unused. A new enumerator needs a
// line here to have a name in scene files.
[[maybe_unused]] const bool enumsRegistered = [] {
  RegisterEnum<TextAlignment>({{"UpperLeft", TextAlignment::UpperLeft}, {"UpperCenter", TextAlignment::UpperCenter},
                               {"UpperRight", TextAlignment::UpperRight}, {"MiddleLeft", TextAlignment::MiddleLeft},
                               {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
                               {"LowerLeft", TextAlignment::LowerLeft}, {"LowerCenter", TextAlignment::LowerCenter},
                               {"LowerRight", TextAlignment::LowerRight}});
  RegisterEnum<FillMethod>({{"None", FillMethod::None}, {"Horizontal", FillMethod::Horizontal},
                            {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}});
  return true;
}();

// A template over the concrete component, because each TypeBuilder belongs to one type; a field
// added here reaches Image, Panel and Text.
template <typename T> void GraphicFields(TypeBuilder<T>& t) {
  t.Field("color", &T::color);
  t.Field("raycastTarget", &T::raycastTarget);
}
// Includes the Graphic fields, so callers must not add those again.
template <typename T> void ImageFields(TypeBuilder<T>& t) {
  GraphicFields(t);
  t.Field("sprite", &T::sprite);
  t.Field("fillAmount", &T::fillAmount);
  t.Field("fillMethod", &T::fillMethod);
  t.Field("fillFromStart", &T::fillFromStart);
  t.Field("fillClockwise", &T::fillClockwise);
  t.Field("cornerRadius", &T::cornerRadius);
  t.Field("preserveAspect", &T::preserveAspect);
}
// Shared by Button, Slider and InputField, which add their own fields after it.
template <typename T> void SelectableFields(TypeBuilder<T>& t) {
  t.Field("interactable", &T::interactable);
  t.Field("pressedTint", &T::pressedTint);
  t.Field("disabledTint", &T::disabledTint);
  t.Field("pressedScale", &T::pressedScale);
}
}  // namespace
}  // namespace engine

using namespace engine;

// The quoted names are what scene files contain, so renaming one breaks existing scenes, while a
// C++ member can be renamed freely if its string stays.
REGISTER_COMPONENT(RectTransform) {
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
}

REGISTER_COMPONENT(Canvas) { t.Field("sortingOrder", &Canvas::sortingOrder); }

REGISTER_COMPONENT(CanvasGroup) {
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

REGISTER_COMPONENT(Image) { ImageFields(t); }
// Panel has the same fields as Image and differs only in the colour and corner radius its
// constructor sets.
REGISTER_COMPONENT(Panel) { ImageFields(t); }

// Only the settings are listed; the stored layout and its laid... copies are rebuilt by
// Text::Layout.
REGISTER_COMPONENT(Text) {
  GraphicFields(t);
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("wrap", &Text::wrap);
  t.Field("lineSpacing", &Text::lineSpacing);
  t.Field("shadowColor", &Text::shadowColor);
}

REGISTER_COMPONENT(Button) {
  SelectableFields(t);
  t.Field("onClick", &Button::onClick);
  // Method registers a function under a name, where Field registers data.
  t.Method("Click", &Button::Click);
}

REGISTER_COMPONENT(Slider) {
  SelectableFields(t);
  // Registered as a getter and setter pair, so writing the value runs SetValueWithoutNotify
  // instead of storing into a member.
  t.Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
  t.Field("fillRect", &Slider::fillRect);
  t.Field("handleRect", &Slider::handleRect);
}

// The onValueChanged and onEndEdit callbacks are not listed, so they have to be set from code.
// textComponent may be left unset, as Start then looks for a Text among the children.
REGISTER_COMPONENT(InputField) {
  SelectableFields(t);
  t.Field("text", &InputField::text);
  t.Field("placeholder", &InputField::placeholder);
  t.Field("characterLimit", &InputField::characterLimit);
  t.Field("textComponent", &InputField::textComponent);
  t.Field("placeholderColor", &InputField::placeholderColor);
  t.Method("ActivateInputField", &InputField::ActivateInputField);
  t.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

// The empty body registers the type by name with no fields, so scene files can add it but not
// configure it.
REGISTER_COMPONENT(TouchSurface) {}
