/*
 * Removes an object after a delay in game or real time, and moves two level pieces past each other
 * along z as the spawner's own object travels.
 */
#include "game/match/SmallComponents.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

void YokEt::OnEnable() {
  if (IgnoreTimeScale) StartCoroutine(DestroyRealtime());
  else world().Destroy(&gameObject(), yokolmazaman);
}

engine::Routine YokEt::DestroyRealtime() {
  co_await engine::WaitForSecondsRealtime(yokolmazaman);
  world().Destroy(&gameObject());
}

void spawner::Update() {
  if (Level.size() < 2 || !Level[0] || !Level[1]) return;
  engine::Transform& a = *Level[0];
  engine::Transform& b = *Level[1];
  engine::Transform* aEnd = a.GetChild(1);
  engine::Transform* bEnd = b.GetChild(1);
  if (!aEnd || !bEnd) return;
  const float z = transform().position().z;
  auto moveZ = [](engine::Transform& t, float toZ) {
    engine::Vector3 p = t.position();
    t.SetPosition({p.x, p.y, toZ});
  };
  // The second test sees the first one's move, since an end marker is a child and travels with its
  // piece. With a from 0 to 100 and b from 100 to 200, reaching 150 puts a at 200 and its end at
  // 300.
  if (ileri) {
    if (z >= aEnd->position().z + 50.0f) moveZ(a, bEnd->position().z);
    if (z >= bEnd->position().z + 50.0f) moveZ(b, aEnd->position().z);
  } else {
    if (z < a.position().z) moveZ(a, bEnd->position().z);
    if (z < b.position().z) moveZ(b, aEnd->position().z);
  }
}

REGISTER_COMPONENT(YokEt) {
  t.Field("yokolmazaman", &YokEt::yokolmazaman);
  t.Field("IgnoreTimeScale", &YokEt::IgnoreTimeScale);
}
REGISTER_COMPONENT(spawner) {
  t.Field("Level", &spawner::Level);
  t.Field("ileri", &spawner::ileri);
}
