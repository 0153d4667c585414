// Letting go: the release push (at most once per two seconds), removing the hand joints, the held
// fighter's layers coming back, and the arms settling after a release or a reach pose.
#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "game/frontend/Const.hpp"
#include "game/frontend/SFXManager.hpp"
#include "game/grab/FirlatianObje.hpp"
#include "game/grab/ObjeTipi.hpp"
#include "game/grab/Tutunma.hpp"
#include "game/grab/grab_rules.hpp"
#include "game/grab/pose_helpers.hpp"
#include "game/player/PlayerController_A.hpp"

using engine::Quaternion;
using engine::Vector3;
using grab_pose::Ft;

namespace {
Tutunma* Grip(engine::GameObject* hand) { return hand ? hand->GetComponent<Tutunma>() : nullptr; }

// A prop is a single body. For a held fighter the list takes in every rigid body in its hierarchy,
// so the limbs get the same push as the trunk.
std::vector<engine::Rigidbody*> ReleasedBodies(engine::Rigidbody& thrown, PlayerController_A* held) {
  if (!held) return {&thrown};
  return held->GetComponentsInChildren<engine::Rigidbody>();
}
}  // namespace

// The full release. The push comes first, while the hand joints are still in place; then the
// joints go and both arms settle over the next second.
void PlayerController_A::KollariSerbestBirak() {
  carrying = false;
  BirakmaForce();
  KolJointleriDestroyEt();
  StartCoroutine(_SagKolBirak());
  StartCoroutine(_SolKolBirak());
  if (auto* root = rootHinge()) {
    root->SetSpring({200, 5, 0});
    root->SetLimitRange(-20, 20);
  }
}

// Stops at the first hand that holds a fighter's part: the claim is stored on the fighter, so
// clearing it through one part clears it for all of them.
void PlayerController_A::ReleaseHeldFighter() {
  for (auto* grip : {Grip(sagKolTutucu), Grip(solKolTutucu)}) {
    if (!grip || !grip->tutulanObje) continue;
    auto* tip = grip->tutulanObje->GetComponent<ObjeTipi>();
    if (tip && tip->objetip == ObjeTip::Kaldirilabilir) {
      tip->SetSuanBeniTutan(nullptr);
      return;
    }
  }
}

void PlayerController_A::BirakmaForce() {
  // A second release within the two seconds returns here: it gives no push and schedules no
  // layer_deg.
  if (!once_birakma) return;
  once_birakma = false;
  Invoke(&PlayerController_A::once_birakma_kontrol, 2);
  auto* right = Grip(sagKolTutucu);
  engine::Rigidbody* thrown = nullptr;
  PlayerController_A* held = nullptr;
  // The right hand alone decides what is thrown. A held fighter comes before a remembered prop.
  if (right && right->kafa) {
    held = Of(right->kafa->transform());
    thrown = held ? held->body() : nullptr;
  } else if (right && right->firlatilacakObje) {
    // A prop is never tied to the hand, so the hand remembers which one it set off to throw.
    thrown = right->firlatilacakObje.get();
    // Forgotten at once, so a later release does not push the same prop again.
    right->firlatilacakObje = nullptr;
  }
  if (thrown) {
    cnbsag = thrown;
    auto* prop = thrown->gameObject().GetComponent<FirlatianObje>();
    auto push = grab_rules::ReleasePushFor(held && held->dustu, prop != nullptr, myScore);
    Vector3 forward = transform().forward();
    // Scaling the impulse by mass makes the speed gain independent of it: with mass 3 and forward
    // 10 the impulse is 30, which adds a speed of 10.
    if (push.impulseByMass) {
      thrown->AddForce(forward * thrown->mass() * push.forward, engine::ForceMode::Impulse);
      thrown->AddForce(Vector3::up() * thrown->mass() * push.up, engine::ForceMode::Impulse);
      if (prop) prop->dayaniklilikcarpani = 0.2f;
    } else {
      // This stops the thrower's own body; the thrown parts are stopped one by one below.
      if (push.zeroVelocities && rb) rb->SetVelocity(Vector3::zero());
      // The whole fighter leaves with the release velocity: pushing its own body alone would share the
      // velocity with the limbs hanging from it and leave the throw at less than half its speed.
      for (auto* part : ReleasedBodies(*thrown, held)) {
        // Cleared before the push, so the swing's leftover motion does not add to the release
        // speed. VelocityChange ignores mass, so heavy and light parts leave equally fast.
        if (push.zeroVelocities) part->SetVelocity(Vector3::zero());
        part->AddForce(forward * push.forward, engine::ForceMode::VelocityChange);
        part->AddForce(Vector3::up() * push.up, engine::ForceMode::VelocityChange);
      }
    }
    if ((held && held->dustu) || prop) SFXManager::Instance()->PlaySFX(Const::throwSFX);
    if (push.logLine == "Firlatildi") engine::Log::Debug(fmt::format("Firlatildi{}", transform().root().gameObject().name));
    else if (!push.logLine.empty()) engine::Log::Debug(std::string(push.logLine));
  }
  // Scheduled even when nothing was thrown, so the layers and kafa are reset either way.
  Invoke(&PlayerController_A::layer_deg, 0.21f);
}

void PlayerController_A::once_birakma_kontrol() { once_birakma = true; }

// Puts the one layer stored in layrr on every recorded transform, whatever each had before. kafa
// is cleared here and not in BirakmaForce, so it stays set for 0.21 s after the release.
void PlayerController_A::layer_deg() {
  auto* right = Grip(sagKolTutucu);
  if (!right) return;
  for (auto& t : right->trnsform)
    if (t) t->gameObject().layer = right->layrr;
  right->trnsform.clear();
  right->kafa = nullptr;
}

// Eases the right arm back for about a second. It also does the work the arms share: the waist
// limits, the root spring and the end of kaldiririyor.
engine::Routine PlayerController_A::_SagKolBirak() {
  float timer = 0;
  do {
    grab_pose::EaseToInitial(sagOmuzEk, sagKolJointler.at(0), 20, 5);
    grab_pose::TurnToward(sagOmuz, {-0.1f, 0, 0.2f, 1}, Ft() * 20);
    grab_pose::EaseToInitial(sagKol, sagKolJointler.at(2), 20, 5);
    co_await engine::NextFrame();
    timer += Ft();
  } while (timer <= 1);
  // Easing may stop short of the starting values, so they are set outright at the end.
  grab_pose::RestoreInitial(sagOmuzEk, sagKolJointler.at(0));
  grab_pose::RestoreInitial(sagKol, sagKolJointler.at(2));
  grab_pose::Limits(gogus, belJoint.minLimit_i, belJoint.maxLimit_i);
  if (auto* grip = Grip(sagKolTutucu)) grip->tutundu = false;
  // An opponent waits one more second, so it can bend or reach again about two seconds after the
  // release.
  if (isAI) Invoke(&PlayerController_A::kaldiririyor_false, 1);
  else kaldiririyor = false;
  kollarhavada = false;
  grab_pose::Drives(sagOmuz, birak_spr, 10);
  // Resets the root's strength and damper but keeps the target position it has now.
  if (auto* root = rootHinge()) root->SetSpring({200, 5, root->spring().targetPosition});
}

// The left arm's counterpart. It restores the waist spring while _SagKolBirak restores the waist
// limits, so both must run to bring the waist back.
engine::Routine PlayerController_A::_SolKolBirak() {
  float timer = 0;
  do {
    grab_pose::EaseToInitial(solOmuzEk, solKolJointler.at(0), 20, 5);
    grab_pose::TurnToward(solOmuz, {0.1f, 0, -0.2f, 1}, Ft() * 20);
    grab_pose::EaseToInitial(solKol, solKolJointler.at(2), 20, 5);
    grab_pose::EaseToInitial(gogus, belJoint, 20, 5);
    co_await engine::NextFrame();
    timer += Ft();
  } while (timer <= 1);
  grab_pose::RestoreInitial(solOmuzEk, solKolJointler.at(0));
  grab_pose::RestoreInitial(solKol, solKolJointler.at(2));
  grab_pose::Spring(gogus, belJoint.spring_i, belJoint.damper_i, belJoint.tp_i);
  if (auto* grip = Grip(solKolTutucu)) grip->tutundu = false;
  kollarhavada = false;
  grab_pose::Drives(solOmuz, birak_spr, 10);
}

// The quick settle after a reach pose: about 0.1 s, with easing arguments ten times those of
// _SagKolBirak. It leaves tutundu, kaldiririyor and kollarhavada alone, since a mere reach sets
// none of them.
engine::Routine PlayerController_A::_SagKolBirak2() {
  float timer = 0;
  do {
    grab_pose::EaseToInitial(sagOmuzEk, sagKolJointler.at(0), 200, 50);
    grab_pose::TurnToward(sagOmuz, {-0.1f, 0, 0.2f, 1}, Ft() * 20);
    grab_pose::EaseToInitial(sagKol, sagKolJointler.at(2), 200, 50);
    // Set on each pass here, not once at the end as in _SagKolBirak.
    grab_pose::Drives(sagOmuz, birak_spr, 10);
    co_await engine::NextFrame();
    timer += Ft();
  } while (timer <= 0.1f);
  grab_pose::RestoreInitial(sagOmuzEk, sagKolJointler.at(0));
  grab_pose::RestoreInitial(sagKol, sagKolJointler.at(2));
  SetLegDriversStop(false);
}

// The left side of the quick settle. The leg drivers are left to _SagKolBirak2, so waiting2 starts
// the two together.
engine::Routine PlayerController_A::_SolKolBirak2() {
  float timer = 0;
  do {
    grab_pose::EaseToInitial(solOmuzEk, solKolJointler.at(0), 200, 50);
    grab_pose::TurnToward(solOmuz, {0.1f, 0, -0.2f, 1}, Ft() * 20);
    grab_pose::EaseToInitial(solKol, solKolJointler.at(2), 200, 50);
    grab_pose::Drives(solOmuz, birak_spr, 10);
    co_await engine::NextFrame();
    timer += Ft();
  } while (timer <= 0.1f);
  grab_pose::RestoreInitial(solOmuzEk, solKolJointler.at(0));
  grab_pose::RestoreInitial(solKol, solKolJointler.at(2));
}
