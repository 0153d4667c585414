/*
 * Checks the rotation, angle, colour and random helpers against values worked out by hand or built
 * a second way. Rotations are compared by the angle between them, because different numbers can
 * describe one rotation. The random test works on a generator shared by the whole program and
 * therefore seeds it before drawing.
 */
#include <gtest/gtest.h>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"

using namespace engine;

namespace {

// Measures the angle between the two and not the difference of their components, since q and -q
// hold opposite numbers for the same rotation. The message prints both in full when the tolerance
// in degrees is exceeded.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float degrees = 0.05f) {
  EXPECT_LT(Quaternion::Angle(a, b), degrees) << "(" << a.x << "," << a.y << "," << a.z << "," << a.w << ") vs ("
                                              << b.x << "," << b.y << "," << b.z << "," << b.w << ")";
}

TEST(Euler, ComposesYawOfPitchOfRoll) {
  // Rotating z about Z, then x about X, then y about Y.
  Quaternion q = Quaternion::Euler(30, 40, 50);
  // The rightmost factor turns a vector first, so the product is written in the reverse order of
  // the turns.
  Quaternion expected = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(50, Vector3::forward());
  ExpectSameRotation(q, expected);
  Vector3 f = Quaternion::Euler(0, 90, 0) * Vector3::forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-5f) << "yaw 90 turns forward (+Z) to +X";
}

TEST(Euler, RoundTripsOverTheWholeCircleAndReadsBackInZeroTo360) {
  // Pitch stops at 85 degrees either way, short of the poles where yaw and roll merge; those are
  // tried separately below. Negative pitches also test the range, as -85 has to read back as
  // something like 275.
  for (float x = -85; x <= 85; x += 17)
    for (float y = 0; y < 360; y += 23)
      for (float z = 0; z < 360; z += 29) {
        Quaternion q = Quaternion::Euler(x, y, z);
        Vector3 e = q.eulerAngles();
        for (float c : {e.x, e.y, e.z}) {
          EXPECT_GE(c, 0.0f);
          EXPECT_LT(c, 360.0f);
        }
        // Compares rotations and not the angles themselves, because another set of three angles
        // may stand for the same turn.
        ExpectSameRotation(Quaternion::Euler(e), q, 0.1f);
      }
  // Straight up and down lose one degree of freedom but still describe the same rotation.
  for (float x : {90.0f, 270.0f}) ExpectSameRotation(Quaternion::Euler(Quaternion::Euler(x, 30, 20).eulerAngles()),
                                                     Quaternion::Euler(x, 30, 20), 0.2f);
}

TEST(LookRotation, PointsForwardAlongTheDirectionWithUpKeptUp) {
  struct Case {
    Vector3 dir;
  };
  // The directions are not all of unit length, and {0, 1, 0} runs along the up vector, where up
  // alone cannot fix the roll.
  for (Case c : {Case{{1, 0, 0}}, Case{{0, 0, -1}}, Case{{1, 1, 1}}, Case{{0, 1, 0}}, Case{{-3, 0, 2}}}) {
    Quaternion q = Quaternion::LookRotation(c.dir);
    Vector3 f = q * Vector3::forward();
    EXPECT_LT(Vector3::Angle(f, c.dir), 0.05f);
    // Looking almost straight up or down leaves the up vector nearly level, so its sign says
    // nothing there. {1, 1, 1} has a normalised y of about 0.58 and is checked.
    if (std::fabs(c.dir.normalized().y) < 0.99f) {
      EXPECT_GT((q * Vector3::up()).y, 0.0f);
    }
  }
  ExpectSameRotation(Quaternion::LookRotation({1, 0, 0}), Quaternion::Euler(0, 90, 0));
}

TEST(QuaternionLerp, TakesTheShortWayAndNormalises) {
  Quaternion a = Quaternion::Euler(0, 10, 0);
  Quaternion b = Quaternion::Euler(0, 30, 0);
  // The same rotation as b with opposite signs. Blending the raw numbers of a and negB would go
  // the long way and end at yaw 200 instead of 20.
  Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  ExpectSameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 20, 0), 0.2f);
  Quaternion big{a.x * 3, a.y * 3, a.z * 3, a.w * 3};
  // With t at 0 the result comes from `big` alone, which has length 3, so a length of 1 shows that
  // the result is normalised.
  Quaternion r = Quaternion::Lerp(big, b, 0.0f);
  EXPECT_NEAR(std::sqrt(Quaternion::Dot(r, r)), 1.0f, 1e-5f);
  ExpectSameRotation(Quaternion::Lerp(a, b, 7.0f), b);  // t clamps
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 20, 0));
  // The last argument is the largest step in degrees: from 10 towards 30 by 5 gives 15.
  ExpectSameRotation(Quaternion::RotateTowards(a, b, 5.0f), Quaternion::Euler(0, 15, 0));
}

TEST(Random, IntegerUpperBoundIsExclusiveFloatUpperBoundInclusive) {
  Random::InitState(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int n = Random::Range(0, 3);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 3);
    sawLow |= n == 0;
    sawHigh |= n == 2;
    // The range spans only about eight float steps, so rounding up to the upper bound is likely
    // here and has to be allowed.
    float f = Random::Range(1.0f, 1.0f + 1e-6f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 1.0f + 1e-6f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty or reversed range gives its first argument: Range(5, 2) is 5.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  Random::InitState(99);
  int first = Random::Range(0, 1000000);
  Random::InitState(99);
  EXPECT_EQ(Random::Range(0, 1000000), first) << "seeding repeats the sequence";
}

TEST(Color, ParsesHexWithAndWithoutAlpha) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // Alpha is the last pair and defaults to 1; hex 80 is 128, hence 128 / 255. The leading # may be
  // left out, while a wrong digit count or a letter beyond F gives nullopt.
  Case cases[] = {
      {"#FF000080", Color{1, 0, 0, 128 / 255.0f}},
      {"#00ff00", Color{0, 1, 0, 1}},
      {"0000FFFF", Color{0, 0, 1, 1}},
      {"#12345", std::nullopt},
      {"#GG0000", std::nullopt},
      {"", std::nullopt},
  };
  for (auto& c : cases) {
    auto got = Color::Parse(c.text);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
    if (got) {
      EXPECT_NEAR(got->r, c.expected->r, 1e-6f) << c.text;
      EXPECT_NEAR(got->g, c.expected->g, 1e-6f) << c.text;
      EXPECT_NEAR(got->b, c.expected->b, 1e-6f) << c.text;
      EXPECT_NEAR(got->a, c.expected->a, 1e-6f) << c.text;
    }
  }
  // Every byte has to survive the way to float and back: hex 33 is 51, stored as 0.2, and has to
  // come out as 51 again.
  EXPECT_EQ(Color::Parse("#336699CC")->ToHex(), "#336699CC");
}

TEST(Mathf, AngleHelpersWrapTheShortWay) {
  // The plain difference is 10 - 350 = -340; adding a full turn gives the short way, 20.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 2, 3), 2);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
  // Positive from +Z to +X about +Y, the same sense as a positive yaw.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90);
}

}  // namespace
