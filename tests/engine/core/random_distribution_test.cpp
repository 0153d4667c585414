// The generator's mappings are written out so that every build gives the same sequence for a seed; on
// the desktop they must give exactly what the standard library's distributions give (seeded runs and
// their traces stay as they were).

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cmath>
#include <random>
#include <vector>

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

// The largest generator numbers round up to 2^64 in float; the mapping then takes the float below 1, as
// the standard library does (scaled into [a, b) that may still round up to b: Random::Range clamps).
TEST(RandomDistribution, TheTopOfTheGeneratorMapsAsTheStandardLibrarysDoes) {
  struct Top {
    using result_type = uint64_t;
    static constexpr uint64_t min() { return 0; }
    static constexpr uint64_t max() { return UINT64_MAX; }
    uint64_t next;
    uint64_t operator()() { return next; }
  };
  const uint64_t tops[] = {UINT64_MAX, UINT64_MAX - 5, (1ull << 63) + 12345};
  for (uint64_t top : tops) {
    for (const FloatCase& c : kFloatCases) {
      Top ours{top}, theirs{top};
      float expected = std::uniform_real_distribution<float>(c.a, c.b)(theirs);
      float got = engine::detail::UniformFloat(ours, c.a, c.b);
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << top << " into [" << c.a << ", " << c.b << ")";
    }
    Top unit{top};
    EXPECT_LT(engine::detail::UniformFloat(unit, 0.0f, 1.0f), 1.0f);
  }
}

// The rare draws the multiply-and-reject throws away: with three values, a generator number whose
// product with 3 leaves a remainder below 2^64 mod 3 is drawn again; one exactly at it is kept.
TEST(RandomDistribution, RejectedDrawsAreDrawnAgainAsTheStandardLibraryDoes) {
  struct Sequence {
    using result_type = uint64_t;
    static constexpr uint64_t min() { return 0; }
    static constexpr uint64_t max() { return UINT64_MAX; }
    std::vector<uint64_t> numbers;
    size_t next = 0;
    uint64_t operator()() { return numbers[next++ % numbers.size()]; }
  };
  const std::vector<uint64_t> cases[] = {{0, UINT64_MAX}, {0xAAAAAAAAAAAAAAABull, 0, UINT64_MAX}, {0, 0, 1ull << 63}};
  for (const auto& numbers : cases) {
    Sequence ours{numbers}, theirs{numbers};
    int expected = std::uniform_int_distribution<int>(10, 12)(theirs);
    EXPECT_EQ(engine::detail::UniformInt(ours, 10, 12), expected) << "first number " << numbers[0];
    EXPECT_EQ(ours.next, theirs.next) << "numbers drawn";
  }
}

}  // namespace
