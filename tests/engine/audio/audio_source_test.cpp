/*
 * Checks when an audio source counts as playing, without any sound being heard. Tests attach
 * sources to objects in a world, start them, and move time on by running frames, then ask
 * isPlaying. The silent driver makes the answer depend on the clip's length and the time passed,
 * so the tests can use exact margins around 0.1 s and 0.5 s tones. The engine's clock is shared
 * between tests and is reset before each one.
 */
#include <gtest/gtest.h>

#include "audio_test_support.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  // The reset also undoes a time scale left at 0 by an earlier test. If a clip fails to load, the
  // fatal assertion here keeps the test body from running.
  void SetUp() override {
    AudioDevice::RequestSilent();
    Time::Reset();
    assets.WriteTone("half", 0.5);
    assets.WriteTone("blip", 0.1);
    half = Resources::Load<AudioClip>("AudioClip/half");
    blip = Resources::Load<AudioClip>("AudioClip/blip");
    ASSERT_TRUE(half && blip);
  }
  // A null clip is allowed, for sources that only play one-shots.
  AudioSource* MakeSource(AudioClip* clip, bool loop = false) {
    GameObject* obj = world.CreateObject("speaker");
    auto* source = obj->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = loop;
    return source;
  }
  void Advance(double seconds) {
    // Runs frames of 10 ms. Adding 0.5 rounds to the nearest count: 2.3 * 100 comes out just below
    // 230 and would otherwise be cut to 229.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) world.Frame(0.01f);
  }
  // Declared before the world so that it is destroyed after it: the sources go before the clips
  // are cleared and the folder is deleted.
  AudioAssets assets;
  World world;
  AudioClip* half = nullptr;
  AudioClip* blip = nullptr;
};

TEST_F(AudioSourceTest, TheSilentDriverReportsPlayingForTheClipsLength) {
  ASSERT_TRUE(world.service<AudioSystem>().isSilent());
  EXPECT_NEAR(half->length(), 0.5, 1e-3);
  struct Case {
    bool loop;
    double elapsed;
    bool playing;
  };
  // The 0.5 s clip is probed five frames before and after its end. At 2.3 s a looping one is in
  // its fifth pass.
  for (Case c : {Case{false, 0.0, true}, Case{false, 0.45, true}, Case{false, 0.55, false}, Case{true, 2.3, true}}) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " after " << c.elapsed << " s");
    AudioSource* source = MakeSource(half, c.loop);
    source->Play();
    Advance(c.elapsed);
    EXPECT_EQ(source->isPlaying(), c.playing);
    world.Destroy(&source->gameObject());
    world.Frame(0.0f);
  }
}

TEST_F(AudioSourceTest, TimeScaleDoesNotStretchSound) {
  AudioSource* source = MakeSource(half);
  source->Play();
  // Even with game time stopped, 0.6 s of frames must outlast the 0.5 s clip.
  Time::timeScale = 0.0f;
  Advance(0.6);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsBeginning) {
  AudioSource* source = MakeSource(half);
  source->Play();
  Advance(0.3);
  source->Play();
  // This is 0.6 s after the first start, when the clip would have ended had the second Play not
  // restarted it.
  Advance(0.3);
  EXPECT_TRUE(source->isPlaying()) << "0.3 s into the second start";
  Advance(0.3);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndStopEndsAll) {
  AudioSource* music = MakeSource(half, /*loop=*/true);
  music->Play();
  music->PlayOneShot(blip);
  Advance(0.2);
  EXPECT_TRUE(music->isPlaying()) << "a one-shot does not replace the clip";

  AudioSource* effects = MakeSource(nullptr);
  effects->PlayOneShot(blip);
  effects->PlayOneShot(half);
  EXPECT_TRUE(effects->isPlaying());
  // At 0.2 s the 0.1 s tone is over but the 0.5 s one is not; 0.4 s later both are.
  Advance(0.2);
  EXPECT_TRUE(effects->isPlaying()) << "the longer one-shot still sounds";
  Advance(0.4);
  EXPECT_FALSE(effects->isPlaying());

  // Starts a sound again so that Stop is tested on a one-shot as well as on the looping clip.
  effects->PlayOneShot(half);
  music->Stop();
  effects->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(effects->isPlaying());
  world.Frame(0.0f);
  EXPECT_EQ(world.service<AudioSystem>().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, ActivationDrivesPlayback) {
  GameObject* obj = world.CreateObject("speaker");
  // Hidden before the source is added, so that the clip and loop are set by the time it is first
  // shown.
  obj->SetActive(false);
  auto* source = obj->AddComponent<AudioSource>();
  source->clip = half;
  source->loop = true;
  obj->SetActive(true);
  EXPECT_TRUE(source->isPlaying()) << "playOnAwake plays when shown";
  obj->SetActive(false);
  EXPECT_FALSE(source->isPlaying()) << "hiding stops";
  source->Play();
  EXPECT_FALSE(source->isPlaying()) << "a hidden source does not play";
  // Showing it starts the clip again, which gives the disabling below something to stop.
  obj->SetActive(true);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying()) << "disabling stops";
  source->SetEnabled(true);
  source->playOnAwake = false;
  // Silences the source first, so that whatever plays after the last enabling could only have been
  // started by it.
  source->Stop();
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying()) << "without playOnAwake, enabling plays nothing";
}

TEST_F(AudioSourceTest, MissingClipsPlayNothing) {
  AudioSource* source = MakeSource(nullptr);
  LogCapture log;
  source->Play();
  source->PlayOneShot(Resources::Load<AudioClip>("AudioClip/absent"));
  EXPECT_FALSE(source->isPlaying());
  // The two calls with a null clip add no error lines of their own.
  EXPECT_EQ(log.Errors().size(), 1u) << "the missing resource is reported once, by the loader";
}

TEST_F(AudioSourceTest, ScenesCanConfigureAndCallASource) {
  const TypeInfo* type = TypeRegistry::Find("AudioSource");
  ASSERT_NE(type, nullptr);
  for (const char* field : {"clip", "loop", "volume", "playOnAwake"}) EXPECT_NE(type->FindField(field), nullptr) << field;
  AudioSource* source = MakeSource(half);
  // Calls Play by name on this very source, the way scene data does, and isPlaying confirms it
  // took effect.
  type->FindMethod("Play")->call(*source);
  EXPECT_TRUE(source->isPlaying());
  type->FindMethod("Stop")->call(*source);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
