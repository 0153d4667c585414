// Strikes cut off half way. Hiding a fighter (the growth after a score hides it and shows it again)
// stops its timed routines; a punch, headbutt or kick stopped before it scheduled its next phase would
// leave the fighter unable to strike again, its arms out of the walk, or, for a kick, never walking
// again. When the fighter is shown again, what was cut off is finished.
#include "game/player/PlayerController_A.hpp"

void PlayerController_A::EndInterruptedStrikes() {
  using P = PlayerController_A;
  if (!IsInvoking(&P::SagKolToparlama) && !IsInvoking(&P::SolKolToparlama) && !IsInvoking(&P::TekrarYumrukAtabilir)) {
    yumrukAtiyor = false;
    tekrarYumrukAtabilir = true;
    SetStrikePusher(sagKol, false);
    SetStrikePusher(solKol, false);
  }
  if (!IsInvoking(&P::KafaAtmaVurus) && !IsInvoking(&P::KafaAtmaToparlama) && !IsInvoking(&P::TekrarKafaAtabilir)) {
    kafaAtiyor = false;
    tekrarKafaAtabilir = true;
    SetStrikePusher(kafa, false);
  }
  if (!tekmeAtabilir && !IsInvoking(&P::TekmeBasla) && !IsInvoking(&P::TekmeToparla)) TekmeToparla();
}
