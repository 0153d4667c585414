/*
 * Defines the two sample components and registers their fields by name, so files can set them: one
 * copies a prefab through a repeating delayed call, the other counts beats inside a coroutine.
 */
#include "engine/scene/samples/sample_components.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine::samples {

void Spawner::Start() { InvokeRepeating(&Spawner::SpawnOne, interval, interval); }

void Spawner::SpawnOne() {
  // With count 3 the copies sit 0, 1 and 2 spacings from this object; the fourth call finds
  // spawned_ at 3 and cancels the repeat.
  if (!prefab || spawned_ >= count) {
    CancelInvoke(&Spawner::SpawnOne);
    return;
  }
  Vector3 at = transform().position() + spacing * static_cast<float>(spawned_);
  GameObject* copy = world().Instantiate(*prefab, at, transform().rotation());
  ++spawned_;
  copy->name = prefab->name + " " + std::to_string(spawned_);
  Log::DebugF("spawned {}", copy->name);
}

void Pulse::Start() { StartCoroutine(Beat()); }

Routine Pulse::Beat() {
  for (int i = 1; i <= pulses; ++i) {
    co_await WaitForSeconds(period);
    Log::DebugF("pulse {}", i);
  }
  // With period 0.5 and 3 pulses this point comes about 1.5 s after Start.
  if (target) {
    target->SetActive(false);
    Log::DebugF("{} hidden", target->name);
  }
}

}  // namespace engine::samples

using engine::samples::Pulse;
using engine::samples::Spawner;

REGISTER_COMPONENT(Spawner) {
  t.Field("prefab", &Spawner::prefab);
  using engine::FieldRule;
  t.Field("count", &Spawner::count, FieldRule::NotNegative(10000));
  t.Field("interval", &Spawner::interval, FieldRule::Positive(3600));
  t.Field("spacing", &Spawner::spacing, FieldRule::Range(-1e4, 1e4));
  t.Method("SpawnOne", &Spawner::SpawnOne);
}

REGISTER_COMPONENT(Pulse) {
  using engine::FieldRule;
  t.Field("period", &Pulse::period, FieldRule::Positive(3600));
  t.Field("pulses", &Pulse::pulses, FieldRule::NotNegative(10000));
  t.Field("target", &Pulse::target);
}
