#pragma once
// Small match pieces: pop-ups that remove themselves and the leapfrogging track.

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace engine {
class Transform;
}

class YokEt : public engine::Component {
 public:
  float yokolmazaman = 0.75f;
  bool IgnoreTimeScale = false;
  void OnEnable() override;

 private:
  engine::Routine DestroyRealtime();
};

/// Two track segments that leapfrog each other ahead of (or behind) this object.
class spawner : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> Level;
  bool ileri = true;
  void Update() override;
};
