/*
 * Passes each trigger entry on to the linked object, whose hareketTipi picks trap or glove;
 * without a link nothing happens.
 */
#include "game/arena/AktiveEdici.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/arena/HareketliObje.hpp"

void AktiveEdici::OnTriggerEnter(engine::Collider&) {
  if (!ho) return;
  if (ho->hareketTipi == HareketTipi::Kapan) ho->KapanCalis();
  else ho->BoxEldiveniFirlat();
}

REGISTER_COMPONENT(AktiveEdici) { t.Field("ho", &AktiveEdici::ho); }
