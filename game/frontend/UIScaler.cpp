/*
 * Works out each frame's scale from the one recorded at start, so rounding does not build up.
 */
#include "game/frontend/UIScaler.hpp"

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/scene/transform.hpp"

float UIScaler::Triangle(double phase) {
  double m = std::fmod(phase, 2.0);
  // fmod keeps the sign of its input, so a phase of -0.5 is shifted to 1.5, which gives 0.5.
  if (m < 0) m += 2.0;
  return static_cast<float>(1.0 - std::fabs(m - 1.0));
}

void UIScaler::Start() { start_ = transform().localScale(); }

void UIScaler::Update() {
  float p = Triangle(engine::Time::time * speed);
  transform().SetLocalScale(start_ * (1.0f + p * (scaleFactor - 1.0f)));
}

REGISTER_COMPONENT(UIScaler) {
  t.Field("scaleFactor", &UIScaler::scaleFactor);
  t.Field("speed", &UIScaler::speed);
}
