#pragma once
// One engine-wide seedable generator, so a headless run is repeatable for a given seed.

#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

namespace detail {
// The standard leaves how a uniform distribution maps the generator's numbers to each library, and the
// browser's library maps them differently from the desktop's: these are the desktop library's
// mappings (GCC's libstdc++), written out, so that a seed gives the same sequence in every build.

/// a <= n <= b: Lemire's multiply-and-reject on the 64-bit generator, as libstdc++ does it.
template <typename Generator>  // 64-bit numbers, 0 to 2^64 - 1
int UniformInt(Generator& g, int a, int b) {
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a)) + 1;
  unsigned __int128 product = static_cast<unsigned __int128>(g()) * range;
  uint64_t low = static_cast<uint64_t>(product);
  if (low < range) {
    const uint64_t threshold = -range % range;
    while (low < threshold) {
      product = static_cast<unsigned __int128>(g()) * range;
      low = static_cast<uint64_t>(product);
    }
  }
  return static_cast<int>(static_cast<uint64_t>(product >> 64) + static_cast<uint64_t>(static_cast<int64_t>(a)));
}

/// a <= x < b: one generator number scaled into [0, 1) in float (generate_canonical), then into [a, b).
template <typename Generator>
float UniformFloat(Generator& g, float a, float b) {
  const float scale = 18446744073709551616.0f;  // 2^64, the generator's range
  float canonical = static_cast<float>(g()) / scale;
  if (canonical >= 1.0f) canonical = std::nextafter(1.0f, 0.0f);
  return canonical * (b - a) + a;
}
}  // namespace detail


class Random {
 public:
  static void InitState(uint64_t seed) { engine().seed(seed); }
  /// a <= n < b; returns a when b <= a.
  static int Range(int a, int b) {
    if (b <= a) return a;
    return detail::UniformInt(engine(), a, b - 1);
  }
  /// a <= x <= b (either order).
  static float Range(float a, float b) {
    if (b < a) std::swap(a, b);
    if (a == b) return a;
    float x = detail::UniformFloat(engine(), a, std::nextafter(b, b + 1.0f));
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
