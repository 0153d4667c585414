#pragma once
// The screen the game draws to: the window, or without one the virtual 540 x 960 portrait screen.
// Sizes in window pixels. Written by the window and by Input::SetWindowSize.

#include "engine/core/math.hpp"

namespace engine {

class Screen {
 public:
  static Vector2 size() { return size_; }
  static float width() { return size_.x; }
  static float height() { return size_.y; }
  static void SetSize(Vector2 s) {
    if (s.x > 0 && s.y > 0) size_ = s;
  }

 private:
  static inline Vector2 size_{540.0f, 960.0f};
};

}  // namespace engine
