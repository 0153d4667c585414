#pragma once
// One engine-wide seedable generator, so a headless run is repeatable for a given seed.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed) { engine().seed(seed); }
  /// a <= n < b; returns a when b <= a.
  static int Range(int a, int b) {
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(engine());
  }
  /// a <= x <= b (either order).
  static float Range(float a, float b) {
    if (b < a) std::swap(a, b);
    if (a == b) return a;
    float x = std::uniform_real_distribution<float>(a, std::nextafter(b, b + 1.0f))(engine());
    return x > b ? b : x;
  }
  /// [0, 1].
  static float value() { return Range(0.0f, 1.0f); }
  static std::mt19937_64& engine() {
    static std::mt19937_64 generator{0x5eed};
    return generator;
  }
};

}  // namespace engine
