/*
 * Slides each child of the belt along its forward axis every frame and returns those past the end
 * to the start, keeping one mover per child index.
 */
#include "game/arena/YuruyenBandEfekti.hpp"

#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

void YuruyenBandEfekti::Update() {
  engine::Transform& belt = transform();
  int count = belt.childCount();
  if (static_cast<int>(segments_.size()) != count) segments_.assign(count, {});
  engine::Vector3 step = belt.forward() * engine::Time::deltaTime * speed;
  for (int i = 0; i < count; ++i) {
    auto& segment = segments_[i];
    engine::Transform* child = belt.GetChild(i);
    segment.Bind(*child);
    engine::Vector3 moved = segment.position() + step;
    engine::Vector3 local = belt.InverseTransformPoint(moved);
    if (local.z > lastZPos) {
      // Sideways and height offsets survive the wrap but overshoot does not: with lastZPos 10 and
      // firstZPos -10, a segment at 10.2 restarts at -10.
      segment.JumpTo(belt.TransformPoint({local.x, local.y, firstZPos}));
    } else {
      segment.MoveTo(moved);
    }
  }
}

REGISTER_COMPONENT(YuruyenBandEfekti) {
  t.Field("lastZPos", &YuruyenBandEfekti::lastZPos);
  t.Field("firstZPos", &YuruyenBandEfekti::firstZPos);
  t.Field("speed", &YuruyenBandEfekti::speed);
}
