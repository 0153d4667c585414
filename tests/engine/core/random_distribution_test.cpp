// The generator's mappings are written out so that every build gives the same sequence for a seed; on
// the desktop they must give exactly what the standard library's distributions give (seeded runs and
// their traces stay as they were).

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cmath>
#include <random>

#include "engine/core/random.hpp"

namespace {

struct IntCase {
  int a, b;
};
const IntCase kIntCases[] = {{0, 0}, {0, 1}, {0, 11}, {-5, 5}, {3, 7}, {0, 999'999}, {-1000, 1 << 30},
                             {0, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MIN, 0}};

TEST(RandomDistribution, IntegersMatchTheStandardLibrarysMapping) {
  for (const IntCase& c : kIntCases) {
    std::mt19937_64 ours(42), theirs(42);
    for (int i = 0; i < 20000; ++i) {
      int expected = std::uniform_int_distribution<int>(c.a, c.b)(theirs);
      ASSERT_EQ(engine::detail::UniformInt(ours, c.a, c.b), expected) << "[" << c.a << ", " << c.b << "] draw " << i;
    }
  }
}

struct FloatCase {
  float a, b;
};
const FloatCase kFloatCases[] = {{0.0f, 1.0f}, {-3.5f, 2.0f}, {1e-3f, 1e6f}, {-1e-6f, 1e-6f}, {90.0f, 270.0f},
                                 {0.0f, std::nextafter(1.0f, 2.0f)}};

TEST(RandomDistribution, FloatsMatchTheStandardLibrarysMapping) {
  for (const FloatCase& c : kFloatCases) {
    std::mt19937_64 ours(7), theirs(7);
    for (int i = 0; i < 20000; ++i) {
      float expected = std::uniform_real_distribution<float>(c.a, c.b)(theirs);
      float got = engine::detail::UniformFloat(ours, c.a, c.b);
      ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "[" << c.a << ", " << c.b << ") draw " << i;
    }
  }
}

// The largest generator numbers round up to 2^64 in float; the mapping keeps them below the bound.
TEST(RandomDistribution, TheTopOfTheGeneratorStaysBelowTheUpperBound) {
  struct Top {
    uint64_t operator()() { return UINT64_MAX - 5; }
  } top;
  float x = engine::detail::UniformFloat(top, 2.0f, 3.0f);
  EXPECT_LT(x, 3.0f);
  EXPECT_EQ(x, std::nextafter(1.0f, 0.0f) * 1.0f + 2.0f);
}

}  // namespace
