#pragma once
// Visible interface elements: images (colour, picture, fill), panels (rounded images), text labels.
// Each adds its geometry to a sprite batch in window pixels; the event system treats an element whose
// raycastTarget is set as something that stops the pointer.

#include <string>

#include "engine/core/math.hpp"
#include "engine/render/sprite_batch.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

struct UiDrawContext {
  UiRect rect;        // window pixels
  float alpha = 1.0f; // enclosing groups' opacity
  float scale = 1.0f; // window pixels per canvas pixel
  Color tint = Color::white();  // a button's pressed or disabled tint
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  virtual void Populate(SpriteBatch& batch, const UiDrawContext& context) = 0;
  Color DrawColor(const UiDrawContext& context) const;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  Ref<Texture> sprite;
  /// 0..1, the part drawn when fillMethod is not None.
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::None;
  /// Horizontal: from the left (false: from the right). Vertical: from the bottom. Radial: from the top, clockwise.
  bool fillFromStart = true;
  bool fillClockwise = true;
  /// Rounded corners, in canvas pixels.
  float cornerRadius = 0.0f;
  bool preserveAspect = false;

  void Populate(SpriteBatch& batch, const UiDrawContext& context) override;
};

/// A rounded backing panel.
class Panel : public Image {
 public:
  Panel() {
    color = Color(0.08f, 0.09f, 0.12f, 0.78f);
    cornerRadius = 36.0f;
  }
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  /// Line height in canvas pixels.
  float fontSize = 48.0f;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1.0f;
  /// A soft drop shadow behind the letters; alpha 0 = none.
  Color shadowColor{0, 0, 0, 0};

  void SetText(std::string value) { text = std::move(value); }
  /// Layout of the current text in canvas pixels, relative to the rectangle's bottom left.
  const TextLayoutResult& Layout(float pixelsPerUnit = 1.0f);
  void Populate(SpriteBatch& batch, const UiDrawContext& context) override;

 private:
  TextLayoutResult layout_;
  std::string laidText_;
  Vector2 laidBox_;
  float laidSize_ = -1, laidScale_ = -1;
  TextAlignment laidAlignment_ = TextAlignment::MiddleCenter;
  bool laidWrap_ = true;
};

}  // namespace engine
