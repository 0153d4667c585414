#include "game/frontend/SFXManager.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/resources.hpp"
#include "game/frontend/AudioManager.hpp"

void SFXManager::Init() {
  if (audioSource) return;
  audioSource = gameObject().AddComponent<engine::AudioSource>();
  audioSource->playOnAwake = false;
}

void SFXManager::PlaySFX(const std::string& name) {
  if (!audioSource) return;
  sfxClip = engine::Resources::Load<engine::AudioClip>("AudioClip/" + name);
  AudioManager::Instance()->PlaySFX(audioSource.get(), sfxClip.get());
}

REGISTER_COMPONENT(SFXManager) {
  t.Field("audioSource", &SFXManager::audioSource);
  t.Field("sfxClip", &SFXManager::sfxClip);
}
