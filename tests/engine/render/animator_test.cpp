// Clip sampling on a small rig: a looping clip that turns an arm and bobs the root, played at speeds
// that change from frame to frame.

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/render/animator.hpp"
#include "engine/scene/world.hpp"

using namespace engine;

namespace {

// The rig is root, body, arm, with the animator on the root. Curve paths are relative to that
// object: "body/arm" reaches the arm and the empty path means the root itself.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    root = world.CreateObject("root");
    arm = world.CreateObject("arm", &world.CreateObject("body", &root->transform())->transform());
    animator = root->AddComponent<Animator>();
    AnimationClip swing;
    swing.name = "swing";
    swing.length = 2.0f;
    swing.curves = {
        {"body/arm", "localRotation", {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}, {2.0f, {0, 0, 0}}}},
        {"", "localPosition", {{0.0f, {0, 0, 0}}, {1.0f, {0, 1, 0}}, {2.0f, {0, 0, 0}}}},
    };
    // Both clips share the same curves and differ only in name and looping, so a difference
    // between them comes from how the ends are handled.
    AnimationClip hold = swing;
    hold.name = "hold";
    hold.loop = false;
    animator->clips = {swing, hold};
  }
  float ArmYaw() const { return arm->transform().localEulerAngles().y; }
  float RootHeight() const { return root->transform().localPosition().y; }

  World world;
  GameObject* root = nullptr;
  GameObject* arm = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, LoopingClipSamplesRotationAndPositionBetweenKeys) {
  struct Case {
    float elapsed;
    float yaw, height;
  };
  // Expected values come from linear interpolation after wrapping: 4.25 s in a 2 s clip is 0.25 s,
  // giving a yaw of 90 * 0.25 = 22.5 and a height of 0.25.
  const Case cases[] = {
      {0.5f, 45, 0.5f},  {1.0f, 90, 1.0f}, {1.5f, 45, 0.5f},
      {2.5f, 45, 0.5f},  // wrapped into the second loop
      {4.25f, 22.5f, 0.25f},
  };
  for (const Case& c : cases) {
    // Play puts the playhead back to the start, so each elapsed time counts from zero and not from
    // the previous case.
    animator->Play("swing");
    animator->Advance(c.elapsed);
    EXPECT_NEAR(animator->time(), Mathf::Repeat(c.elapsed, 2.0f), 1e-4f) << c.elapsed << " s";
    EXPECT_NEAR(ArmYaw(), c.yaw, 0.05f) << c.elapsed << " s";
    EXPECT_NEAR(RootHeight(), c.height, 1e-4f) << c.elapsed << " s";
  }
}

TEST_F(AnimatorTest, SpeedChangedEveryFrameMovesThePlayheadByEachFramesShare) {
  animator->Play("swing");
  // The speeds add up to 7.25, so eight frames of 0.05 s move the playhead 0.3625 s and forty
  // frames end at 1.8125 s.
  const float speeds[] = {1.0f, 0.25f, 3.0f, 0.0f, -1.0f, 2.0f, 0.5f, 1.5f};
  float expected = 0.0f;
  for (int frame = 0; frame < 40; ++frame) {
    float speed = speeds[frame % 8];
    animator->speed = speed;
    animator->Advance(0.05f);
    // Each frame adds only its own step. Multiplying the total elapsed time by the current speed
    // would make the playhead jump whenever the speed changed.
    expected = Mathf::Repeat(expected + 0.05f * speed, 2.0f);
    ASSERT_NEAR(animator->time(), expected, 1e-4f) << "frame " << frame << " at speed " << speed;
  }
  float t = animator->time();
  // The yaw climbs to 90 at 1 s and falls back by 2 s; at 1.8125 s it is 90 * 0.1875, about 16.9.
  float yaw = t <= 1.0f ? 90.0f * t : 90.0f * (2.0f - t);
  EXPECT_NEAR(ArmYaw(), yaw, 0.05f);
}

TEST_F(AnimatorTest, BackwardsPlayWrapsAndAOneShotClipHoldsItsEnds) {
  animator->Play("swing");
  animator->speed = -1.0f;
  // Half a second back from 0 wraps to 1.5 s, where the root is halfway down again.
  animator->Advance(0.5f);
  EXPECT_NEAR(animator->time(), 1.5f, 1e-4f);
  EXPECT_NEAR(RootHeight(), 0.5f, 1e-4f);

  animator->speed = 1.0f;
  animator->Play("hold", 0.25f);
  EXPECT_NEAR(animator->time(), 0.5f, 1e-4f) << "the start is a fraction of the length";
  EXPECT_NEAR(RootHeight(), 0.5f, 1e-4f) << "Play writes the starting pose";
  // From 0.5 s, ten more seconds would pass the end, so the playhead stays at 2 s; playing back by
  // ten stops it at 0.
  animator->Advance(10.0f);
  EXPECT_NEAR(animator->time(), 2.0f, 1e-4f);
  animator->speed = -1.0f;
  animator->Advance(10.0f);
  EXPECT_NEAR(animator->time(), 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, UpdateFollowsGameTimeAndStopHoldsThePose) {
  animator->defaultClip = "swing";
  world.Frame(0.0f);  // Start plays the default clip
  ASSERT_EQ(animator->currentClip(), "swing");
  Time::timeScale = 0.5f;
  // Ten frames of 0.05 s at half scale advance the clip by 0.25 s.
  for (int i = 0; i < 10; ++i) world.Frame(0.05f);
  Time::timeScale = 1.0f;
  EXPECT_NEAR(animator->time(), 0.25f, 1e-3f) << "slow motion slows the clip";
  float held = ArmYaw();
  animator->Stop();
  // These frames run at full time scale, so a clip that was still playing would visibly turn the
  // arm.
  for (int i = 0; i < 10; ++i) world.Frame(0.05f);
  EXPECT_FALSE(animator->isPlaying());
  EXPECT_FLOAT_EQ(ArmYaw(), held);
}

TEST_F(AnimatorTest, BadPathOrPropertySkipsThatCurveOnly) {
  AnimationClip clip;
  clip.name = "broken";
  // The first curve names an object that isn't in the rig and the second a property that must have
  // no effect. The third is valid and has to work despite them: halfway between 0 and 4 is 2.
  clip.curves = {
      {"body/nothing", "localRotation", {{0, {0, 0, 0}}, {1, {0, 90, 0}}}},
      {"body/arm", "localScale", {{0, {1, 1, 1}}, {1, {2, 2, 2}}}},
      {"", "localPosition", {{0, {0, 0, 0}}, {1, {0, 4, 0}}}},
  };
  animator->clips.push_back(clip);
  animator->Play("broken");
  animator->Advance(0.5f);
  EXPECT_NEAR(RootHeight(), 2.0f, 1e-4f);
  EXPECT_EQ(arm->transform().localScale(), (Vector3{1, 1, 1}));

  // An unknown name ends the clip that was playing and doesn't leave it running.
  animator->Play("no such clip");
  EXPECT_FALSE(animator->isPlaying());
}

}  // namespace
