/*
 * Checks how sound files become clips on the silent driver, and what the stock clips contain.
 * Loading gives a clip whose length comes from the file's header, and asking for its chunk decodes
 * the samples; a separate decode through AudioDevice serves as the yardstick. The first tests work
 * on files they write into a temporary asset root, while the last switches to the real assets and
 * measures the samples. The silent driver has to be requested before anything is loaded, and
 * cached resources are cleared around the change of root.
 */
#include <gtest/gtest.h>
#include <SDL_mixer.h>

#include <cmath>

#include "audio_test_support.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"

using namespace engine;

namespace {

TEST(AudioClipLoading, ResourcesResolveUnderAudioClipOrAreMissing) {
  AudioDevice::RequestSilent();
  AudioAssets assets;
  assets.WriteTone("tone", 0.25);
  assets.WriteBytes("junk.wav", "RIFF this is not a wave file");
  struct Case {
    const char* path;
    bool loads;
    // Null where the clip should load; the log is not checked then.
    const char* errorMentions;
  };
  // The last path climbs from resources/AudioClip to the asset root, where a project.json does
  // exist, and must still give no clip.
  for (Case c : {Case{"AudioClip/tone", true, nullptr}, Case{"AudioClip/nothing", false, "AudioClip/nothing"},
                 Case{"AudioClip/junk", false, "junk.wav"}, Case{"AudioClip/../../project", false, "project"}}) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    auto* clip = Resources::Load<AudioClip>(c.path);
    EXPECT_EQ(clip != nullptr, c.loads);
    if (clip) {
      // 0.25 s at 22050 Hz is cut to 5512 whole samples, slightly under the nominal length, hence
      // the tolerance.
      EXPECT_NEAR(clip->length(), 0.25, 1e-3);
    }
    if (c.errorMentions) {
      bool named = false;
      for (auto& e : log.Errors()) named = named || e.find(c.errorMentions) != std::string::npos;
      EXPECT_TRUE(named) << "an error line names " << c.errorMentions;
    }
  }
}

// A silent run hears nothing: a clip is known by its header there, and its samples are decoded only
// when asked for, to the same length.
TEST(AudioClipLoading, OnTheSilentDriverClipsAreDecodedOnlyWhenAsked) {
  AudioDevice::RequestSilent();
  ASSERT_TRUE(AudioDevice::isSilent());
  AudioAssets assets;
  assets.WriteTone("tone", 0.25);
  // A header that reads well over samples no decoder takes (12-bit PCM).
  std::string header = "RIFF" + std::string("\x2c\x00\x00\x00", 4) + "WAVEfmt " + std::string("\x10\0\0\0\x01\0\x01\0", 8) +
                       std::string("\x44\xac\0\0\x44\xac\0\0\x01\0\x0c\0", 12) + "data" + std::string("\x08\0\0\0", 4);
  // The eight bytes agree with the data size in the header, leaving the sample format as the
  // reason to refuse the file.
  assets.WriteBytes("odd.wav", header + std::string(8, '\0'));
  auto* tone = Resources::Load<AudioClip>("AudioClip/tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_FALSE(tone->decoded());
  double decodedSeconds = 0;
  std::string error;
  // Decoding the file directly leaves the clip itself undecoded, so the chunk() call below is what
  // first decodes it. The caller frees this chunk.
  Mix_Chunk* decoded = AudioDevice::Decode(assets.File("tone.wav"), decodedSeconds, error);
  ASSERT_NE(decoded, nullptr) << error;
  AudioDevice::Free(decoded);
  EXPECT_NEAR(tone->length(), decodedSeconds, 1e-3);
  EXPECT_NE(tone->chunk(), nullptr);
  EXPECT_TRUE(tone->decoded());

  LogCapture log;
  auto* odd = Resources::Load<AudioClip>("AudioClip/odd");
  ASSERT_NE(odd, nullptr) << "its header gives its length";
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(odd->chunk(), nullptr);
  // Asked again, the clip must fail quietly, without a second error line.
  EXPECT_EQ(odd->chunk(), nullptr);
  ASSERT_EQ(log.Errors().size(), 1u) << "one error line, the first time the samples are wanted";
  EXPECT_NE(log.Errors()[0].find("odd.wav"), std::string::npos);
}

struct ClipFacts {
  double seconds;
  float peak;   // of full scale
  float rms;
  float seam;   // jump from the last sample to the first, over the largest step near either end
};

// Needs a clip that decodes to at least a few 16-bit stereo samples: chunk() is not checked for
// null, and the sums divide by the count. `n` counts both channels together.
ClipFacts Measure(const AudioClip& clip) {
  const auto* s = reinterpret_cast<const int16_t*>(clip.chunk()->abuf);
  size_t n = clip.chunk()->alen / sizeof(int16_t);
  double sum = 0.0;
  float peak = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    float v = std::fabs(s[i] / 32768.0f);
    peak = std::max(peak, v);
    sum += double(v) * v;
  }
  // Samples are interleaved stereo: compare like channels.
  float largestStep = 1.0f;
  // Compares neighbours two apart, over about 2000 stereo frames at each end. The largest step
  // starts at 1 so that a flat clip does not divide by zero.
  for (size_t i = 0; i + 2 < 4000 && i + 2 < n; ++i) {
    largestStep = std::max(largestStep, float(std::abs(s[i + 2] - s[i])));
    largestStep = std::max(largestStep, float(std::abs(s[n - 1 - i] - s[n - 3 - i])));
  }
  // The first sample and the one at n - 2 belong to the same channel. A jump of 300 where steps
  // reach 400 gives 0.75; above 1 the join is rougher than the sound around it.
  float seam = std::abs(s[0] - s[n - 2]) / largestStep;
  return {clip.length(), peak, float(std::sqrt(sum / double(n))), seam};
}

TEST(StockClips, AreThereAudibleUnclippedAndTheTuneLoopsSmoothly) {
  AudioDevice::RequestSilent();
  // Drops clips cached under another root, which could otherwise be returned for the same names.
  Resources::Clear();
  Assets::SetRoot(Assets::Discover(""));
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  for (Case c : {Case{"BGM1", 29.0, 31.0}, Case{"ButtonSFX", 0.02, 0.3}, Case{"winSFX", 0.8, 3.0},
                 Case{"failSFX", 0.8, 3.0}}) {
    SCOPED_TRACE(c.name);
    auto* clip = Resources::Load<AudioClip>(std::string("AudioClip/") + c.name);
    ASSERT_NE(clip, nullptr) << "the build writes the stock clips into " << Assets::ResourceDir();
    // Taken before Measure asks for the samples, so this is still the length from the header.
    double headerSeconds = clip->length();
    ClipFacts f = Measure(*clip);
    double decodedSeconds = 0;
    std::string error;
    Mix_Chunk* decoded = AudioDevice::Decode(Resources::Locate(clip->path, {".wav"}), decodedSeconds, error);
    ASSERT_NE(decoded, nullptr) << error;
    AudioDevice::Free(decoded);
    EXPECT_EQ(headerSeconds, decodedSeconds) << "the header gives the decoded length to the last bit";
    EXPECT_GE(f.seconds, c.minSeconds);
    EXPECT_LE(f.seconds, c.maxSeconds);
    EXPECT_LT(f.peak, 0.99f) << "no clipping";
    EXPECT_GT(f.peak, 0.3f) << "not too quiet";
    EXPECT_GT(f.rms, 0.05f);
    // Only the tune is held to a smooth join; the other clips are short effects.
    if (std::string(c.name) == "BGM1") {
      EXPECT_LE(f.seam, 1.0f) << "no click where the loop joins";
    }
  }
  Resources::Clear();
}

}  // namespace
