#pragma once
// Small match pieces: pop-ups that remove themselves, the knock-down key, the leapfrogging track.

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

class PlayerController_A;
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

/// Development key Z knocks `plc` down.
class BayiltmaBolgesi : public engine::Component {
 public:
  bool kafa = false;
  engine::Ref<PlayerController_A> plc;
  void Update() override;

 private:
  float aivurusmuliplier = 1.0f;
};

/// Two track segments that leapfrog each other ahead of (or behind) this object.
class spawner : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> Level;
  bool ileri = true;
  void Update() override;
};
