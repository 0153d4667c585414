#include "game/match/kiyafet_tasiyici.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

void kiyafet_tasiyici::LateUpdate() {
  if (!hedef) return;
  engine::Vector3 position = hedef->position();
  engine::Quaternion rotation = hedef->rotation();
  // Every write marks all the outfits below dirty, worn or not; a head that has not moved needs none.
  // The head's pose is compared, not the carrier's, which reads back with rounding through its parent.
  if (carried_ && position == carriedPosition_ && rotation == carriedRotation_) return;
  transform().SetPositionAndRotation(position, rotation);
  carried_ = true;
  carriedPosition_ = position;
  carriedRotation_ = rotation;
}

REGISTER_COMPONENT(kiyafet_tasiyici) { t.Field("hedef", &kiyafet_tasiyici::hedef); }
