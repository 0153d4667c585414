#pragma once
// Small components that show the scene features working together; the demo scene uses them and the
// end-to-end tests read their log lines.

#include <string>

#include "engine/scene/world.hpp"

namespace engine::samples {

/// Copies a template a number of times, one copy every `interval` seconds (a repeating delayed call).
class Spawner : public Component {
 public:
  Ref<GameObject> prefab;
  int count = 3;
  float interval = 0.5f;
  Vector3 spacing{1.5f, 0, 0};

  void Start() override;
  void SpawnOne();

 private:
  int spawned_ = 0;
};

/// Logs "pulse N" every `period` seconds of game time from a timed routine, and hides `target`
/// after `pulses` pulses.
class Pulse : public Component {
 public:
  float period = 0.5f;
  int pulses = 3;
  Ref<GameObject> target;

  void Start() override;

 private:
  Routine Beat();
};

}  // namespace engine::samples
