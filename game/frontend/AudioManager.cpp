/*
 * Stateless calls that start or stop an audio source supplied by the caller; each does nothing
 * when the source is null.
 */
#include "game/frontend/AudioManager.hpp"

#include "engine/audio/audio_source.hpp"

void AudioManager::PlayBGM(engine::AudioSource* source, engine::AudioClip* clip) {
  if (!source) return;
  source->clip = engine::Ref<engine::AudioClip>(clip);
  source->loop = true;
  source->Play();
}

void AudioManager::PlaySFX(engine::AudioSource* source, engine::AudioClip* clip) {
  if (!source) return;
  source->PlayOneShot(clip);
}

void AudioManager::ResumeBGM(engine::AudioSource* source, engine::AudioClip* clip) {
  if (!source) return;
  // A clip already on the source wins over the one passed in, so a resume does not switch the
  // music; the argument only fills an empty source.
  if (!source->clip) {
    if (!clip) return;
    source->clip = engine::Ref<engine::AudioClip>(clip);
  }
  source->Play();
}

void AudioManager::StopBGM(engine::AudioSource* source) {
  if (source && source->isPlaying()) source->Stop();
}

void AudioManager::StopSFX(engine::AudioSource* source) {
  if (source && source->isPlaying()) source->Stop();
}

REGISTER_COMPONENT(AudioManager) {}
