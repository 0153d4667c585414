#pragma once
// A sound emitter on a scene object: one clip of its own (Play restarts it; loop and volume apply) and
// any number of one-shot clips layered over it. Hiding, disabling or destroying it stops everything it
// plays; showing or enabling it plays its clip when playOnAwake is set.

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  Ref<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;  // 0..1; a change reaches sounds already playing within the frame
  bool playOnAwake = true;

  /// Plays `clip` from its start, replacing what the source's own clip was playing. Nothing without a
  /// clip, or while the source is hidden or disabled.
  void Play();
  /// Plays `oneShot` once over whatever is playing, at `volume * volumeScale`.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
  /// Stops the clip and every one-shot.
  void Stop();
  /// True while the clip or any one-shot is sounding.
  bool isPlaying() const;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    AudioSystem::Voice voice;
    float scale;
  };
  AudioSystem* system() const;
  void ForgetFinishedOneShots();

  AudioSystem::Voice voice_ = 0;
  std::vector<OneShot> oneShots_;
  float appliedVolume_ = 1.0f;
};

}  // namespace engine
