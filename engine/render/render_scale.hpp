#pragma once
// How large the 3D scene is drawn, as a share of the window's width and height, chosen to hold a frame
// rate: the software rasteriser's cost grows with the pixels it shades, so a machine that cannot keep
// up draws the scene smaller (never below half the width and half the height) and it is scaled up
// smoothly; the interface is always drawn at the window's own size. Fed the time of each frame, it
// comes down while frames are slow, straight to the share the frame times say would hold the rate
// (cost taken as growing with the pixels drawn), and, after holding the rate for a while, tries one
// step up again, going back to where it held and waiting longer before the next try each time a try
// had to be taken back.

#include <array>

namespace engine {

class RenderScale {
 public:
  static constexpr float kSmallest = 0.5f;
  static constexpr float kStep = 0.125f;

  explicit RenderScale(double targetFrameSeconds = 1.0 / 60.0) : target_(targetFrameSeconds) {}

  /// One frame took `seconds` (from the start of one frame to the start of the next).
  void AddFrame(double seconds);
  float scale() const { return scale_; }
  /// Back to full size, as if no frame had been seen.
  void Reset();

 private:
  static constexpr int kWindow = 20;  // frames averaged before a step

  /// Where a window of frames typically taking `frameSeconds`, too slow for the rate, takes the share.
  float StepDownFor(double frameSeconds) const;

  double target_;
  float scale_ = 1.0f;
  std::array<double, kWindow> times_{};
  int frames_ = 0;
  int heldWindows_ = 0;       // windows in a row at the rate since the last step
  int windowsBeforeTry_ = 3;  // how long the rate must hold before a step up is tried
  bool trying_ = false;       // the last step was a step up, still on trial
};

}  // namespace engine
