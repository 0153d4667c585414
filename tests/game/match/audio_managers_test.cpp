/*
 * Exercises the music and effects managers against a temporary asset folder holding just two
 * generated clips, one track and one button sound. The fixture points the asset root there and
 * restores it afterwards. Each test builds its own World, in which a manager must be given its
 * audio source by Init before it can play, and a clip that cannot be found leaves the source
 * silent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/world.hpp"
#include "game/frontend/AudioManager.hpp"
#include "game/frontend/BGMManager.hpp"
#include "game/frontend/Const.hpp"
#include "game/frontend/SFXManager.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One second of silence as 16-bit mono WAV.
void WriteWav(const fs::path& file) {
  // At 22050 samples of two bytes each, the sound data takes 44100 bytes.
  const uint32_t rate = 22050, samples = rate, bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  // Both helpers write the integer's bytes as they lie in memory, which matches WAV's
  // little-endian fields only on a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 gives the 36 added
  // to the data. The format fields must agree with each other, as in 22050 * 2 bytes a second and
  // 2 bytes a frame.
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
      u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(bytes);
  std::string zeros(bytes, '\0');
  out.write(zeros.data(), bytes);
}

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Log::SetConsole(false);
    AudioDevice::RequestSilent();
    std::string pattern = (fs::temp_directory_path() / "brawl-audio-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the path
    // it returns is copied into root before pattern goes out of scope.
    root = mkdtemp(pattern.data());
    fs::create_directories(root / "resources/AudioClip");
    WriteWav(root / "resources/AudioClip" / (std::string(Const::BGM1) + ".wav"));
    WriteWav(root / "resources/AudioClip" / (std::string(Const::ButtonSFX) + ".wav"));
    previousRoot = Assets::root();
    Assets::SetRoot(root.string());
    Resources::Clear();
  }
  void TearDown() override {
    // Loaded resources are dropped while the temporary root is still set, so none of its clips
    // carries over into the next test.
    Resources::Clear();
    Assets::SetRoot(previousRoot);
    fs::remove_all(root);
  }
  fs::path root;
  std::string previousRoot;
};

TEST_F(Music, NothingPlaysBeforeInitThenOneTrackLoopsAtEightTenths) {
  // Being local, the world and its sources are gone before TearDown clears the resources and
  // deletes the files.
  World world;
  BGMManager* bgm = BGMManager::Instance();
  bgm->PlayBGM(Const::BGM1);
  EXPECT_FALSE(bgm->audioSource) << "no source before Init";

  AudioManager::Instance()->Init();
  bgm->Init();
  bgm->Init();
  ASSERT_TRUE(bgm->audioSource);
  EXPECT_EQ(bgm->gameObject().GetComponents<AudioSource>().size(), 1u) << "Init twice adds one source";
  EXPECT_FLOAT_EQ(bgm->audioSource->volume, 0.8f);

  bgm->PlayBGM(Const::BGM1);
  EXPECT_TRUE(bgm->audioSource->isPlaying());
  EXPECT_TRUE(bgm->audioSource->loop);
  ASSERT_TRUE(bgm->bgmClip);

  bgm->StopBGM();
  EXPECT_FALSE(bgm->audioSource->isPlaying());
  bgm->ResumeBGM(Const::BGM1);
  EXPECT_TRUE(bgm->audioSource->isPlaying()) << "resume plays the clip the source kept";
}

TEST_F(Music, ResumeWithNoClipAnywherePlaysNothing) {
  World world;
  BGMManager* bgm = BGMManager::Instance();
  bgm->Init();
  bgm->ResumeBGM("NoSuchTrack");
  EXPECT_FALSE(bgm->audioSource->isPlaying());
  // The source has kept no clip at this point, so resuming has to find the track by its name.
  bgm->ResumeBGM(Const::BGM1);
  EXPECT_TRUE(bgm->audioSource->isPlaying());
}

TEST_F(Music, EffectsNeedTheirClip) {
  World world;
  SFXManager* sfx = SFXManager::Instance();
  sfx->PlaySFX(Const::ButtonSFX);  // before Init: nothing, no crash
  sfx->Init();
  EXPECT_FLOAT_EQ(sfx->audioSource->volume, 1.0f);
  // The source exists by now, so silence here can only come from the missing clip.
  sfx->PlaySFX(Const::winSFX);  // not among the resources
  EXPECT_FALSE(sfx->audioSource->isPlaying());
  sfx->PlaySFX(Const::ButtonSFX);
  EXPECT_TRUE(sfx->audioSource->isPlaying());
}

}  // namespace
