// Operations of the fighter record that grabbing, lifting and throwing build on. The small ones whose
// whole effect is a flag live here already; the rest act once those subsystems arrive.
#include "game/player/PlayerController_A.hpp"

void PlayerController_A::grab_false() {
  once = true;
  grab = false;
}

void PlayerController_A::el_kaldir() {
  el_kalk = true;
  if (!dustu) grab = false;
}

