#pragma once
// Plays music and effects on the audio sources the music and effect managers hand it.

#include "game/frontend/Singleton.hpp"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

class AudioManager : public Singleton<AudioManager> {
 public:
  void PlayBGM(engine::AudioSource* source, engine::AudioClip* clip);
  void PlaySFX(engine::AudioSource* source, engine::AudioClip* clip);
  void ResumeBGM(engine::AudioSource* source, engine::AudioClip* clip);
  void StopBGM(engine::AudioSource* source);
  void StopSFX(engine::AudioSource* source);
};
