/*
 * Checks the keyboard each frame and, on the frame Z goes down, calls Dusus_yumruk on the linked
 * fighter, if there is one.
 */
#include "game/player/BayiltmaBolgesi.hpp"

#include "engine/scene/type_registry.hpp"
#include "engine/ui/input.hpp"
#include "game/player/PlayerController_A.hpp"

void BayiltmaBolgesi::Update() {
  if (plc && engine::Input::GetKeyDown(engine::KeyCode::Z)) plc->Dusus_yumruk();
}

REGISTER_COMPONENT(BayiltmaBolgesi) {
  t.Field("kafa", &BayiltmaBolgesi::kafa);
  t.Field("plc", &BayiltmaBolgesi::plc);
}
