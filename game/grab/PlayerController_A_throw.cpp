// The throw: wind-up over the shoulders, the letting-go timer, the forward swing and the recovery; the
// throw asked for from outside, which waits for the arms to be up.
#include "engine/core/math.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/grab/pose_helpers.hpp"
#include "game/player/PlayerController_A.hpp"

using engine::Mathf::Lerp;
using grab_pose::Ft;

namespace {
void ShouldersHold(PlayerController_A& f) {
  grab_pose::Drives(f.sagOmuz, 40000, 10);
  grab_pose::Drives(f.solOmuz, 40000, 10);
}

// The opponent's driver sits somewhere in the fighter's hierarchy; it is asked by its registered
// method so the throw does not depend on the driver's type.
void RepeatDriver(engine::Transform& t) {
  for (auto& c : t.gameObject().components())
    if (c->typeInfo() && c->typeInfo()->FindMethod("Repeat")) c->Invoke("Repeat", 0);
  for (int i = 0; i < t.childCount(); ++i) RepeatDriver(*t.GetChild(i));
}
}  // namespace

void PlayerController_A::BeldenFirlat() { StartCoroutine(_BeldenFirlat()); }

void PlayerController_A::DisardanFirlat() {
  if (kollarhavada) StartCoroutine(_BeldenFirlat());
}

engine::Routine PlayerController_A::_BeldenFirlat() {
  grab_pose::Limits(gogus, -90, 90);
  float timer = 0;
  while (timer <= 0.8f) {
    timer += Ft();
    auto w = grab_pose::SpringOf(gogus);
    grab_pose::Spring(gogus, Lerp(w.spring, 500000, Ft()), 10, Lerp(w.targetPosition, -70, Ft() * 2000));
    grab_pose::Limits(gogus, -70, 90);
    ShouldersHold(*this);
    co_await engine::NextFrame();
  }
  StartCoroutine(_Serbest());
  StartCoroutine(_BeldenFirlat2());
}

engine::Routine PlayerController_A::_Serbest() {
  float timer = 0;
  do {
    co_await engine::NextFrame();
    timer += Ft();
  } while (timer <= 0.2f);
  KollariSerbestBirak();
}

engine::Routine PlayerController_A::_BeldenFirlat2() {
  float timer = 0;
  do {
    auto w = grab_pose::SpringOf(gogus);
    grab_pose::Spring(gogus, Lerp(w.spring, 400000, Ft() * 200), w.damper, Lerp(w.targetPosition, 10, Ft() * 200));
    ShouldersHold(*this);
    co_await engine::NextFrame();
    timer += Ft();
  } while (timer <= 0.3f);
  StartCoroutine(_BeldenFirlat3());
}

engine::Routine PlayerController_A::_BeldenFirlat3() {
  float timer = 0;
  do {
    auto w = grab_pose::SpringOf(gogus);
    grab_pose::Spring(gogus, Lerp(w.spring, 5000000, Ft() * 2000), w.damper, Lerp(w.targetPosition, 0, Ft() * 10));
    ShouldersHold(*this);
    co_await engine::NextFrame();
    timer += Ft();
  } while (timer <= 0.2f);
  grab_pose::Spring(gogus, 400, grab_pose::SpringOf(gogus).damper, 0);
  grab_pose::Limits(gogus, -90, 90);
  grab_pose::Spring(bacak1, 500, 10, 0);
  grab_pose::Spring(bacak2, 500, 10, 0);
  if (isAI) RepeatDriver(transform().root());
  firlatici_kontrol = true;
}
