#pragma once
// Interface and match sounds by clip name, each played once over whatever is sounding. Sounds that
// many things can set off at once (hits) are asked for with a shortest gap between two of them.

#include <string>
#include <unordered_map>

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
  /// PlaySFX, unless the same sound was started less than `minGap` seconds of real time ago; true if
  /// it played.
  bool PlaySFX(const std::string& name, double minGap);
  /// Real time the sound was last started at, or a negative value if never.
  double LastPlayed(const std::string& name) const;
  /// How many times the sound was started.
  int TimesPlayed(const std::string& name) const;

 private:
  struct Played {
    double at = -1;
    int times = 0;
  };
  std::unordered_map<std::string, Played> played_;
};
