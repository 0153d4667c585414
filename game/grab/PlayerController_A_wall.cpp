// Clinging to a wall-hold zone: the player's taps towards the fling, the drop after 500 frames, an
// opponent's fling after 4 s; the fling itself, up and then forward along the zone.
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "game/grab/Tutunma.hpp"
#include "game/grab/grab_rules.hpp"
#include "game/grab/pose_helpers.hpp"
#include "game/player/PlayerController_A.hpp"

using engine::Vector3;

namespace {
// Switches the bar's parent, so whatever sits beside the bar in that panel shows and hides with
// it. A bar without a parent is left as it is.
void ShowBar(engine::Image* bar, bool on) {
  if (!bar) return;
  if (auto* panel = bar->transform().parent()) panel->gameObject().SetActive(on);
}
}  // namespace

// Expects one call per frame while clinging: the bar moves by frame time and the player's drop is
// counted in calls.
void PlayerController_A::DuvarGorevleri() {
  if (!duvarda) return;
  if (isAI) {
    uyanis_duvar = 0;
    // Keeps the delayed fling from being scheduled again on every frame of the cling;
    // duvardan_kurtuldu sets the flag again.
    if (once_duvarda) {
      once_duvarda = false;
      Invoke(&PlayerController_A::duvardan_firlat, 4);
    }
    return;
  }
  auto* bar = Bar();
  if (bar) {
    ShowBar(bar, true);
    // The cast keeps the fraction, so 3 of 10 fills to 0.3, and the test avoids dividing by zero.
    float goal = uyanis_sure > 0 ? uyanis_duvar / static_cast<float>(uyanis_sure) : 0;
    // Moves at most 2 per second, so an empty bar needs half a second to fill.
    bar->fillAmount = engine::Mathf::MoveTowards(bar->fillAmount, goal, 2 * engine::Time::deltaTime);
  }
  grab_rules::ClingState state{uyanis_duvar, duvar_timer, once_duvarda};
  auto outcome = grab_rules::StepPlayerCling(state, uyanis_sure);
  // The step works on a copy, so the counters must be written back or each frame would start from
  // the old values.
  uyanis_duvar = state.climb;
  duvar_timer = state.frames;
  once_duvarda = state.pending;
  if (outcome == grab_rules::ClingOutcome::Fling) {
    duvardan_firlat();
    if (bar) bar->fillAmount = 1;
  } else if (outcome == grab_rules::ClingOutcome::Drop) {
    KolJointleriDestroyEt();
    duvarda = false;  // the cling is over: a fighter still marked as clinging never opens a grab window
  }
}

void PlayerController_A::duvardan_firlat() {
  auto destroyHandDrives = [this] {
    for (auto* hand : {sagKolTutucu.get(), solKolTutucu.get()})
      if (auto* j = Drive(hand)) world().Destroy(j);
  };
  // A fighter that is out only loses its hand drives. The test matters for the opponent's fling,
  // which runs four seconds after it was scheduled.
  if (oldu) return destroyHandDrives();
  StartCoroutine(_duvardan_firlat());
}

// Lets go, pushes the body up for about 0.25 s, then schedules the forward push and the clean-up.
engine::Routine PlayerController_A::_duvardan_firlat() {
  dustu = true;
  if (rb) rb->SetMaxAngularVelocity(100);
  grab_pose::Limits(gogus, -60, 60);
  for (auto* hand : {sagKolTutucu.get(), solKolTutucu.get()})
    if (auto* j = Drive(hand)) world().Destroy(j);
  BoxColliderKapat();
  float timer = 0;
  while (timer <= 0.25f) {
    timer += engine::Time::deltaTime;
    if (rb) rb->AddForce(Vector3::up() * 80, engine::ForceMode::Acceleration);
    co_await engine::NextFrame();
  }
  // Both delays count from the end of the upward push. The forward push must come first, because
  // duvardan_kurtuldu clears the zone it takes its direction from.
  Invoke(&PlayerController_A::gogusten_firlat, 0.15f);
  Invoke(&PlayerController_A::duvardan_kurtuldu, 1);
}

void PlayerController_A::gogusten_firlat() {
  if (!rb || !tutundugu_duvar) return;
  rb->AddForce(tutundugu_duvar->forward() * kuvvet_duvar_for * 20, engine::ForceMode::Acceleration);
}

// Undoes the cling: starts getting up, forgets the zone, shows the hand again and makes the
// colliders solid.
void PlayerController_A::duvardan_kurtuldu() {
  StartCoroutine(_KalkisYavas());
  duvarda = false;
  tutundugu_duvar = nullptr;
  // Finds the hand's look by position, second child of the forearm and then first child, so
  // reordering that hierarchy would switch on another object.
  if (sagKol)
    if (auto* hand = sagKol->transform().GetChild(1))
      if (auto* look = hand->GetChild(0)) look->gameObject().SetActive(true);
  for (auto* forearm : {sagKol.get(), solKol.get()})
    if (forearm)
      if (auto* box = forearm->GetComponent<engine::BoxCollider>()) box->SetIsTrigger(false);
  // Only what the cling made a trigger turns solid again: the fighter's own trigger volume stays one.
  if (auto* left = solKolTutucu ? solKolTutucu->GetComponent<Tutunma>() : nullptr) {
    for (auto& c : left->duvardaTetik)
      if (c) c->SetIsTrigger(false);
    // Emptied so that the next cling records its own colliders and these are not touched twice.
    left->duvardaTetik.clear();
  }
  BoxColliderAc();
  // Allows the next cling to schedule or count towards a new fling.
  once_duvarda = true;
}
