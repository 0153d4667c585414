#pragma once
// The world's sounds. Each playing sound is a voice; a voice on the mixer is one mixer channel, a voice
// on the silent driver is a start time and a length on the real-time clock (the virtual one in
// headless runs), so "is it still playing" has the same answer either way. The device opens on the
// first sound.

#include <cstdint>
#include <unordered_map>

#include "engine/scene/world.hpp"

namespace engine {

class AudioClip;

class AudioSystem : public WorldService {
 public:
  using Voice = uint64_t;  // 0: no voice

  explicit AudioSystem(World&) {}
  ~AudioSystem() override;  // stops every sound of this world

  /// Starts `clip` from its beginning; `volume` in 0..1.
  Voice Play(const AudioClip& clip, bool loop, float volume);
  void Stop(Voice voice);
  bool IsPlaying(Voice voice) const;
  void SetVolume(Voice voice, float volume);

  /// Scales every sound, 0..1.
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  bool isSilent() const;
  /// Sounds currently playing.
  int PlayingCount() const;

  void EndFrame() override;  // forgets finished voices

 private:
  struct VoiceState {
    int channel = -1;  // mixer channel, -1 on the silent driver
    double start = 0.0;
    double length = 0.0;
    bool loop = false;
    float volume = 1.0f;
  };
  bool Playing(Voice voice, const VoiceState& v) const;
  void ApplyVolume(const VoiceState& v) const;

  std::unordered_map<Voice, VoiceState> voices_;
  float masterVolume_ = 1.0f;
};

}  // namespace engine
