/*
 * Plays sounds by name through one shared source and records for each name when it last started
 * and how often. The PlaySFX with a gap reads that time through LastPlayed, then hands over to the
 * plain one, which updates the record. Init has to add the source first, or nothing is played or
 * recorded.
 */
#include "game/frontend/SFXManager.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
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
  Played& p = played_[name];
  p.at = engine::Time::realtimeSinceStartup;
  ++p.times;
}

bool SFXManager::PlaySFX(const std::string& name, double minGap) {
  double last = LastPlayed(name);
  // A negative time means never played, so a first request passes. With a gap of 0.1, a sound
  // started at 5.00 is refused at 5.05 and played at 5.20.
  if (last >= 0 && engine::Time::realtimeSinceStartup - last < minGap) return false;
  PlaySFX(name);
  return audioSource != nullptr;
}

double SFXManager::LastPlayed(const std::string& name) const {
  auto it = played_.find(name);
  return it == played_.end() ? -1 : it->second.at;
}

int SFXManager::TimesPlayed(const std::string& name) const {
  auto it = played_.find(name);
  return it == played_.end() ? 0 : it->second.times;
}

REGISTER_COMPONENT(SFXManager) {
  t.Field("audioSource", &SFXManager::audioSource);
  t.Field("sfxClip", &SFXManager::sfxClip);
}
