#pragma once
// Interface sounds by clip name, each played once over whatever is sounding.

#include <string>

#include "engine/scene/ref.hpp"
#include "game/frontend/Singleton.hpp"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

class SFXManager : public Singleton<SFXManager> {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> sfxClip;

  void Init() override;
  void PlaySFX(const std::string& name);
};
