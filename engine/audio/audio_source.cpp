/*
 * Plays one component's sounds through its world's AudioSystem and keeps only their voice numbers.
 * Enabling may start the clip, Update passes volume changes on to live voices, and disabling or
 * destroying ends in Stop.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

REGISTER_COMPONENT(AudioSource) {
  t.Field("clip", &AudioSource::clip);
  t.Field("loop", &AudioSource::loop);
  t.Field("volume", &AudioSource::volume);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
}

AudioSystem* AudioSource::system() const {
  return &world().service<AudioSystem>();
}

void AudioSource::Play() {
  AudioSystem* audio = system();
  if (!audio || !clip || !isActiveAndEnabled()) return;
  // Voice 0 or one already forgotten is ignored by the system, so no check is needed.
  audio->Stop(voice_);
  appliedVolume_ = volume;
  voice_ = audio->Play(*clip, loop, volume);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  AudioSystem* audio = system();
  if (!audio || !oneShot || !isActiveAndEnabled()) return;
  // Pruning here keeps the list from growing with each shot.
  ForgetFinishedOneShots();
  // A failed start returns 0 and is not stored. The scale is kept so Update can recompute: volume
  // 0.5 with scale 0.4 gives 0.2.
  if (AudioSystem::Voice v = audio->Play(*oneShot, false, volume * volumeScale)) oneShots_.push_back({v, volumeScale});
}

void AudioSource::Stop() {
  AudioSystem* audio = system();
  if (!audio) return;
  audio->Stop(voice_);
  voice_ = 0;
  for (auto& shot : oneShots_) audio->Stop(shot.voice);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = system();
  if (!audio) return false;
  if (audio->IsPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](auto& s) { return audio->IsPlaying(s.voice); });
}

void AudioSource::ForgetFinishedOneShots() {
  AudioSystem* audio = system();
  std::erase_if(oneShots_, [&](auto& s) { return !audio->IsPlaying(s.voice); });
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  // With nothing to adjust, appliedVolume_ stays stale on purpose, so the difference is still seen
  // once a sound exists.
  if (volume == appliedVolume_ || (!voice_ && oneShots_.empty())) return;
  appliedVolume_ = volume;
  AudioSystem* audio = system();
  audio->SetVolume(voice_, volume);
  for (auto& shot : oneShots_) audio->SetVolume(shot.voice, volume * shot.scale);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
