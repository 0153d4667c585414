#pragma once
// Background music by clip name; the source and its clip outlive scene changes with the manager.

#include <string>

#include "engine/scene/ref.hpp"
#include "game/frontend/Singleton.hpp"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

class BGMManager : public Singleton<BGMManager> {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> bgmClip;

  void Init() override;
  void PlayBGM(const std::string& name);
  void StopBGM();
  void ResumeBGM(const std::string& name);

  static constexpr float musicVolume = 0.8f;
};
