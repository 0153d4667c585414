/*
 * Links a grabbable part to its fighter and keeps the current holder on that fighter, not on the
 * part. All parts of one fighter therefore report the same holder, whichever of them was grabbed.
 * For the other kinds setting does nothing and getting returns null.
 */
#include "game/grab/ObjeTipi.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/player/PlayerController_A.hpp"

void ObjeTipi::OnEnable() {
  if (objetip == ObjeTip::Kaldirilabilir) my_PlayerController = PlayerController_A::Of(transform());
}

void ObjeTipi::SetSuanBeniTutan(PlayerController_A* holder) {
  if (objetip == ObjeTip::Kaldirilabilir && my_PlayerController) my_PlayerController->suanBeniTutan = holder;
}

PlayerController_A* ObjeTipi::GetSuanBeniTutan() const {
  // Null can mean a part of another kind, a part with no fighter found, or a fighter nobody holds.
  if (objetip != ObjeTip::Kaldirilabilir || !my_PlayerController) return nullptr;
  return my_PlayerController->suanBeniTutan.get();
}

REGISTER_COMPONENT(ObjeTipi) {
  engine::RegisterEnum<ObjeTip>({{"Tutunulabilir", ObjeTip::Tutunulabilir},
                                 {"Kaldirilabilir", ObjeTip::Kaldirilabilir},
                                 {"Vurulabilir", ObjeTip::Vurulabilir},
                                 {"TekFirlatma", ObjeTip::TekFirlatma}});
  t.Field("objetip", &ObjeTipi::objetip);
  t.Field("my_PlayerController", &ObjeTipi::my_PlayerController);
}
REGISTER_COMPONENT(tutunma_trigger) {}
REGISTER_COMPONENT(FirlatmaTrigger) {}
