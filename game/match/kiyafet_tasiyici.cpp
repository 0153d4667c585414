#include "game/match/kiyafet_tasiyici.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

void kiyafet_tasiyici::LateUpdate() {
  if (hedef) transform().SetPositionAndRotation(hedef->position(), hedef->rotation());
}

REGISTER_COMPONENT(kiyafet_tasiyici) { t.Field("hedef", &kiyafet_tasiyici::hedef); }
