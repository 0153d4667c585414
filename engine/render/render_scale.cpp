#include "engine/render/render_scale.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kLongestWait = 48;  // windows (about 16 s at 60 frames a second)
}

void RenderScale::AddFrame(double seconds) {
  times_[frames_] = seconds;
  if (++frames_ < kWindow) return;
  frames_ = 0;
  double sum = 0;
  for (double t : times_) sum += t;
  const double mean = sum / kWindow;
  if (mean > target_ * 1.1) {  // missing the rate
    heldWindows_ = 0;
    if (trying_) {  // back to the size that held, and a longer wait before the next try
      windowsBeforeTry_ = std::min(windowsBeforeTry_ * 2, kLongestWait);
      trying_ = false;
      scale_ = std::max(kSmallest, scale_ - kStep);
      return;
    }
    // A hitch (a load, a pause) lifts the mean but not the middle frame: sized by whichever is lower,
    // it costs one step, not a fall to half.
    std::nth_element(times_.begin(), times_.begin() + kWindow / 2, times_.end());
    scale_ = StepDownFor(std::min(mean, times_[kWindow / 2]));
    return;
  }
  trying_ = false;  // a step up that held stays
  if (scale_ >= 1.0f || ++heldWindows_ < windowsBeforeTry_) return;
  heldWindows_ = 0;
  trying_ = true;
  scale_ = std::min(1.0f, scale_ + kStep);
}

float RenderScale::StepDownFor(double frameSeconds) const {
  // The rasteriser's cost follows the pixels, the square of the share: the share that would just hold
  // the rate, rounded down to a whole step, and at least one step. Costs that do not shrink with the
  // scene make this guess high, never low, so it comes down in a window or two without overshooting.
  const double fitting = scale_ * std::sqrt(target_ / frameSeconds);
  const float steps = std::floor(static_cast<float>(fitting) / kStep + 1e-4f);
  return std::max(kSmallest, std::min(scale_ - kStep, steps * kStep));
}

void RenderScale::Reset() { *this = RenderScale(target_); }

}  // namespace engine
