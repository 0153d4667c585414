// Reaching for the fighter in one's trigger volume, and a down fighter's flails while it is held.
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "game/grab/Tutunma.hpp"
#include "game/grab/pose_helpers.hpp"
#include "game/player/PlayerController_A.hpp"

using engine::Quaternion;

// Pulls each forearm towards the target on its own, so one hand can hold while the other still
// reaches.
void PlayerController_A::TutmakIcinUzan(engine::Transform& target) {
  if (kaldiririyor) return;
  auto pull = [&](engine::GameObject* hand, engine::GameObject* forearm, engine::Transform* point) {
    auto* grip = hand ? hand->GetComponent<Tutunma>() : nullptr;
    // A hand that already holds is left alone; one without a Tutunma is still pulled.
    if ((grip && grip->tutundu) || !forearm || !point) return;
    // The force grows with distance, 200 per unit: a point 0.5 units away is pulled with 100, and
    // the pull fades as it arrives. Applied at the force point, it can also turn the forearm.
    if (auto* body = forearm->GetComponent<engine::Rigidbody>())
      body->AddForceAtPosition((target.position() - point->position()) * 200, point->position());
  };
  pull(sagKolTutucu, sagKol, sagKolForcePoint.get());
  pull(solKolTutucu, solKol, solKolForcePoint.get());
}

// Raises one shoulder for about 0.2 s, then hands over to diren_false, which lowers it.
engine::Routine PlayerController_A::diren() {
  auto* shoulder = oncett2 ? sagOmuz.get() : solOmuz.get();
  Quaternion raised = oncett2 ? Quaternion(-0.1f, 0.7f, -0.07f, 0.83f) : Quaternion(0.1f, 0.7f, 0.07f, 0.83f);
  float timer = 0;
  do {
    grab_pose::Target(shoulder, raised);
    grab_pose::Drives(shoulder, 400, 10);
    co_await engine::NextFrame();
    timer += grab_pose::Ft();
  } while (timer <= 0.2f);
  diren_false_fonk();
}

void PlayerController_A::diren_false_fonk() { StartCoroutine(diren_false()); }

engine::Routine PlayerController_A::diren_false() {
  auto* shoulder = oncett2 ? sagOmuz.get() : solOmuz.get();
  Quaternion lowered = oncett2 ? Quaternion(-0.1f, -0.7f, -0.07f, 0.83f) : Quaternion(0.1f, -0.7f, 0.07f, 0.83f);
  float timer = 0;
  do {
    grab_pose::TurnToward(shoulder, lowered, grab_pose::Ft() * 20);
    co_await engine::NextFrame();
    timer += grab_pose::Ft();
  } while (timer <= 0.2f);
  // Switched only after the lowering, so both halves of a flail move the same arm and the next
  // flail takes the other.
  oncett2 = !oncett2;
}
