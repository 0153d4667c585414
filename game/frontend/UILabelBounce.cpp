/*
 * Start records the resting position, and Update sets an absolute position from it and the clock,
 * so no drift builds up over the frames.
 */
#include "game/frontend/UILabelBounce.hpp"

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"

// An interface element is placed by its rectangle; anything else by its transform.
void UILabelBounce::Start() {
  rect_ = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
  if (rect_) start_ = {rect_->anchoredPosition.x, rect_->anchoredPosition.y, 0.0f};
  else start_ = transform().localPosition();
}

void UILabelBounce::Update() {
  // A full bob takes 2π / bounceSpeed seconds, about 3.14 at speed 2; a height of 10 moves the
  // label 10 to either side of its start.
  float y = start_.y + bounceHeight * static_cast<float>(std::sin(engine::Time::time * bounceSpeed));
  if (rect_) rect_->anchoredPosition = {start_.x, y};
  else transform().SetLocalPosition({start_.x, y, start_.z});
}

REGISTER_COMPONENT(UILabelBounce) {
  t.Field("bounceHeight", &UILabelBounce::bounceHeight);
  t.Field("bounceSpeed", &UILabelBounce::bounceSpeed);
}
