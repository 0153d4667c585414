// The headbutt: the waist bends the upper body back, snaps it forward, the head pushes whatever it
// touches for a moment, and the waist relaxes again. Three timed phases chained by scheduled calls,
// driven through the waist hinge and the head's strike pusher alone.
#include "engine/core/math.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/strikes/strike_pose.hpp"

using strike_pose::DriveHinge;
using strike_pose::Ft;

void PlayerController_A::KafaAtmaGerilme() { StartCoroutine(_KafaAtmaGerilme()); }
void PlayerController_A::KafaAtmaVurus() { StartCoroutine(_KafaAtmaVurus()); }
void PlayerController_A::KafaAtmaToparlama() { StartCoroutine(_KafaAtmaToparlama()); }
void PlayerController_A::TekrarKafaAtabilir() { tekrarKafaAtabilir = true; }

engine::Routine PlayerController_A::_KafaAtmaGerilme() {
  tekrarKafaAtabilir = false;
  kafaAtiyor = true;
  ++vurusSayisi;
  grab_pose::Limits(gogus, -60, 60);
  for (float timer = 0; timer <= kafagerilmesure;) {
    timer += Ft();
    DriveHinge(gogus, 2000, kafagerilmespringhiz, -30, kafagerilmetargetposhiz);
    co_await engine::NextFrame();
  }
  Invoke(&PlayerController_A::KafaAtmaVurus, 0.05f);
}

engine::Routine PlayerController_A::_KafaAtmaVurus() {
  grab_pose::Limits(gogus, -60, 60);
  for (float timer = 0; timer <= kafavurussure;) {
    timer += Ft();
    DriveHinge(gogus, 2000, kafavuruspringhiz, 90, kafavurustargetposhiz);
    co_await engine::NextFrame();
  }
  SetStrikePusher(kafa, true);
  Invoke(&PlayerController_A::KafaAtmaToparlama, 0.05f);
}

engine::Routine PlayerController_A::_KafaAtmaToparlama() {
  SetStrikePusher(kafa, false);
  for (float timer = 0; timer <= 0.2f;) {
    timer += Ft();
    DriveHinge(gogus, 400, 10, 0, 10);
    co_await engine::NextFrame();
  }
  auto waist = grab_pose::SpringOf(gogus);
  grab_pose::Spring(gogus, 400, waist.damper, 0);
  grab_pose::Limits(gogus, -30, 30);
  kafaAtiyor = false;
  ++sag_yum;
  Invoke(&PlayerController_A::TekrarKafaAtabilir, 0.05f);
}
