#pragma once
// Engine-wide clocks. Written only by the run loop; read by everyone.

namespace engine {

struct Time {
  static constexpr float fixedDeltaTime = 0.02f;
  /// Longest real frame the fixed-step accumulator takes in, so a stall does not run a burst of steps.
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;

  static inline float timeScale = 1.0f;
  /// Scaled frame time; exactly fixedDeltaTime inside fixed steps and physics callbacks.
  static inline float deltaTime = 0.0f;
  static inline float unscaledDeltaTime = 0.0f;
  /// Game time: scaled, held while timeScale is 0.
  static inline double time = 0.0;
  static inline double unscaledTime = 0.0;
  static inline double realtimeSinceStartup = 0.0;
  static inline double fixedTime = 0.0;
  static inline long frameCount = 0;
  static inline bool inFixedStep = false;

  static void Reset() {
    timeScale = 1.0f;
    deltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = realtimeSinceStartup = fixedTime = 0.0;
    frameCount = 0;
    inFixedStep = false;
  }
};

}  // namespace engine
