#include "engine/render/render_scale.hpp"

#include <algorithm>

namespace engine {

namespace {
constexpr int kLongestWait = 48;  // windows (about 16 s at 60 frames a second)
}

void RenderScale::AddFrame(double seconds) {
  sum_ += seconds;
  if (++frames_ < kWindow) return;
  const double mean = sum_ / frames_;
  sum_ = 0;
  frames_ = 0;
  if (mean > target_ * 1.1) {  // missing the rate: a step down
    if (trying_) windowsBeforeTry_ = std::min(windowsBeforeTry_ * 2, kLongestWait);
    trying_ = false;
    heldWindows_ = 0;
    scale_ = std::max(kSmallest, scale_ - kStep);
    return;
  }
  trying_ = false;  // a step up that held stays
  if (scale_ >= 1.0f || ++heldWindows_ < windowsBeforeTry_) return;
  heldWindows_ = 0;
  trying_ = true;
  scale_ = std::min(1.0f, scale_ + kStep);
}

void RenderScale::Reset() { *this = RenderScale(target_); }

}  // namespace engine
