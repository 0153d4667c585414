/*
 * Keeps one audio source for music and passes it to AudioManager with a clip loaded by name. Init
 * has to add the source first: until then PlayBGM returns early.
 */
#include "game/frontend/BGMManager.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/resources.hpp"
#include "game/frontend/AudioManager.hpp"

namespace {
engine::AudioClip* LoadClip(const std::string& name) {
  return engine::Resources::Load<engine::AudioClip>("AudioClip/" + name);
}
}  // namespace

void BGMManager::Init() {
  if (audioSource) return;
  audioSource = gameObject().AddComponent<engine::AudioSource>();
  audioSource->playOnAwake = false;
  audioSource->volume = musicVolume;
}

void BGMManager::PlayBGM(const std::string& name) {
  // Music that is already sounding is left alone, even when another name is asked for, so changing
  // the track needs StopBGM first.
  if (!audioSource || audioSource->isPlaying()) return;
  bgmClip = LoadClip(name);
  AudioManager::Instance()->PlayBGM(audioSource.get(), bgmClip.get());
}

void BGMManager::StopBGM() { AudioManager::Instance()->StopBGM(audioSource.get()); }

void BGMManager::ResumeBGM(const std::string& name) {
  bgmClip = LoadClip(name);
  AudioManager::Instance()->ResumeBGM(audioSource.get(), bgmClip.get());
}

REGISTER_COMPONENT(BGMManager) {
  t.Field("audioSource", &BGMManager::audioSource);
  t.Field("bgmClip", &BGMManager::bgmClip);
}
