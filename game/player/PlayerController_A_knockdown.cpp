// Knock-down, the limp body, the after-frame branches while down and while standing, and getting up.
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/fighter_rules.hpp"
#include "game/player/piernasmov.hpp"

using engine::Time;
using engine::Vector3;

namespace {
// Takes a fighter through being knocked limp, lying or being held, and getting up again. Dusus and
// Dusus_yumruk set dustu and schedule the weight loss. While dustu stays set, LateUpdate runs
// AfterFrameDown, which turns a held body with its holder, advances the wake count and starts
// _KalkisYavas when it is time to rise. That coroutine restores mass, springs and waist limits and
// clears dustu, so AfterFrameStanding takes over and resets the counters. _TekmeKalkisYavas is a
// separate recovery that leaves dustu alone. Cutting and restoring mass must stay paired, because
// both multiply the current value.
bool MatchOver() { return GameManager_A::gameManager && GameManager_A::gameManager->gameOver; }

void SetUseSpring(engine::HingeJoint* hinge, bool on) {
  if (hinge) hinge->SetUseSpring(on);
}

void ShowBarPanel(engine::Image* bar, bool on) {
  if (!bar) return;
  if (auto* panel = bar->transform().parent()) panel->gameObject().SetActive(on);
}
}  // namespace

void PlayerController_A::ShowSleep(bool on) {
  if (sleepParticle) sleepParticle->SetActive(on);
}

void PlayerController_A::Dusus() {
  // Without this guard a second hit would cut the masses twice, 100 to 20 to 4, and the single
  // restore on getting up would only reach 20.
  if (dustu) return;
  if (!isAI && GameManager_A::gameManager) GameManager_A::gameManager->BayilmaEfektor();
  dustu = true;
  SetRotationLocks(RotationLocks::Locked);
  Invoke(&PlayerController_A::AgirlikHafiflet, 0.02f);
  ForceEkleyicileriInitializeEt();
  ShowSleep(true);
  SpringleriKapat();
}

// Unlike Dusus, this frees the rotation and sets yatiyor at once, so AfterFrameDown treats the
// body as lying rather than held. Hinge springs stay on until AgirlikHafiflet loosens its six
// parts.
void PlayerController_A::Dusus_yumruk() {
  if (dustu) return;
  if (!isAI && GameManager_A::gameManager) GameManager_A::gameManager->BayilmaEfektor();
  dustu = true;
  SetRotationLocks(RotationLocks::Free);
  Invoke(&PlayerController_A::AgirlikHafiflet, 0.02f);
  ForceEkleyicileriInitializeEt();
  ShowSleep(true);
  yatiyor = true;
}

void PlayerController_A::AgirlikHafiflet() {
  // A fifth of the mass here is undone by the factor of 5 in TekrarEskiAgirliginaGetir: 100
  // becomes 20, then 100 again. Change one factor and the other must follow.
  for (auto* body : GetComponentsInChildren<engine::Rigidbody>(true)) body->SetMass(body->mass() * 0.2f);
  for (auto* part : {kafa.get(), sagKol.get(), solKol.get(), kaval1.get(), kaval2.get(), gogus.get()})
    SetUseSpring(Hinge(part), false);
}

// Multiplies whatever mass it finds, so call it only on a lightened body; both recoveries test for
// a mass under 80 first. It also turns every hinge spring back on, which undoes SpringleriKapat.
void PlayerController_A::TekrarEskiAgirliginaGetir(engine::Transform& part) {
  auto& root = part.root();
  for (auto* body : root.gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
    body->SetMass(body->mass() * 5);
  for (auto* hinge : AllHinges(root)) hinge->SetUseSpring(true);
}

void PlayerController_A::SpringleriKapat() {
  for (auto* hinge : AllHinges(transform())) hinge->SetUseSpring(false);
}

void PlayerController_A::SpringleriAc() {
  for (auto* hinge : AllHinges(transform())) hinge->SetUseSpring(true);
}

void PlayerController_A::TumRbKinematikYap() {
  for (auto* body : GetComponentsInChildren<engine::Rigidbody>(true)) body->SetIsKinematic(true);
}

void PlayerController_A::TumRbKinematikAc() {
  for (auto* body : GetComponentsInChildren<engine::Rigidbody>(true)) body->SetIsKinematic(false);
}

// Clears linear velocity only; any spin is left as it was.
void PlayerController_A::TumHizlariSifirla() {
  for (auto* body : GetComponentsInChildren<engine::Rigidbody>(true)) body->SetVelocity(Vector3::zero());
}

void PlayerController_A::BoxColliderKapat() {
  for (auto* box : GetComponentsInChildren<engine::BoxCollider>(true)) {
    // Boxes that are triggers already are left out of the list, so BoxColliderAc makes solid again
    // only those changed here.
    if (box->isTrigger()) continue;
    box->SetIsTrigger(true);
    boxes.push_back(box);
  }
}

void PlayerController_A::BoxColliderAc() {
  for (auto& box : boxes)
    if (box) box->SetIsTrigger(false);
  boxes.clear();
}

// Remembers who kicked this fighter, for AfterFrameDown to follow. It counts only while this one
// still stands, the other is in a flying kick and they meet at a speed of 3 or more. The other
// fighter is looked up on the first child of its root.
void PlayerController_A::OnCollisionEnter(const engine::Collision& collision) {
  HitSound(collision);
  if (!collision.collider || dustu) return;
  auto& root = collision.collider->transform().root();
  if (root.childCount() < 2) return;
  auto* kicker = root.GetChild(0)->gameObject().GetComponent<PlayerController_A>();
  if (kicker && kicker->tekme_havada && collision.relativeVelocity.magnitude() >= 3) enSonTutan = kicker;
}

void PlayerController_A::yere_dustu() { yerde = true; }

void PlayerController_A::hareket_false() {
  for (auto* driver : {p1.get(), p2.get(), p3.get(), p4.get(), k1.get(), k2.get(), k3.get(), k4.get()})
    if (driver) driver->stop = true;
  kol_enable();
}

void PlayerController_A::kol_enable() {
  for (auto* driver : {k1.get(), k2.get(), k3.get(), k4.get()})
    if (driver) driver->SetEnabled(false);
  if (gameObject().activeInHierarchy()) StartCoroutine(diren());
  AI_kalkis = true;
}

// Adds one wake count and arms AI_kalkis again, so the next AfterFrameDown can schedule another.
void PlayerController_A::AI_kalkis_fonk() {
  AI_kalkis = true;
  uyanis += 1;
}

void PlayerController_A::AfterFrameDown() {
  grab = false;
  // Lying wins over being held: once yatiyor is set, the body no longer copies the holder's yaw.
  if (yatiyor) {
    SetRotationLocks(RotationLocks::Free);
  } else if (enSonTutan) {
    float holderYaw = enSonTutan->transform().eulerAngles().y;
    if (tutma_yumusama) {
      if (yumusama_kontrol) {
        // Cleared before the start so that one timer runs, not a new one each frame; yumusama2
        // sets it again when it ends.
        yumusama_kontrol = false;
        StartCoroutine(yumusama2());
      }
      // The step scales with frame time: 300 degrees a second makes 6 degrees in a frame of 0.02
      // s. After the easing second, the branch below copies the yaw outright.
      transform().SetEulerAngles(fighter_rules::HeldTurnStep(transform().eulerAngles(), holderYaw, 300 * Time::deltaTime));
    } else {
      transform().SetEulerAngles({0, holderYaw, 0});
    }
    SetRotationLocks(RotationLocks::Locked);
  }
  // When the holder's sagKolTutucu has no drive joint, nothing grips this body, so it becomes a
  // lying one. This must follow the block above, whose Locked setting it replaces.
  if (enSonTutan && !Drive(enSonTutan->sagKolTutucu)) {
    yatiyor = true;
    SetRotationLocks(RotationLocks::Free);
  }
  // once_yer lets this run once per fall: yerde turns true a second after the body starts lying,
  // and _KalkisYavas arms it again.
  if (yatiyor && once_yer) {
    yerde = false;
    once_yer = false;
    Invoke(&PlayerController_A::yere_dustu, 1);
  }
  bool player = !isAI;
  if (player) {
    if (auto* bar = Bar()) {
      // The cast keeps the fraction, so 3 counts of 12 give 0.25 rather than 0, and a zero
      // uyanis_sure gives an empty bar. At 2 per second the bar fills from empty in half a second.
      float goal = uyanis_sure > 0 ? uyanis / static_cast<float>(uyanis_sure) : 0;
      bar->fillAmount = engine::Mathf::MoveTowards(bar->fillAmount, goal, 2 * Time::deltaTime);
      ShowBarPanel(bar, true);
    }
  }
  auto step = fighter_rules::StepWakeCount(uyanis, temp_uyanis, uyanis_sure, kaydir, player);
  uyanis = step.uyanis;
  temp_uyanis = step.temp_uyanis;
  if (step.changed) Invoke(&PlayerController_A::hareket_false, 0.2f);
  if (step.getUp) StartCoroutine(_KalkisYavas());
  if (player) WakeWhenLeftAlone();
  // The flag is cleared before scheduling, so one arming gives one count, 0.4 s later, instead of
  // one for every frame.
  if (isAI && AI_kalkis) {
    AI_kalkis = false;
    Invoke(&PlayerController_A::AI_kalkis_fonk, 0.4f);
  }
}

void PlayerController_A::WakeWhenLeftAlone() {
  // Only taps wake the player's fighter, and no opponent goes for a fighter that is down: a player
  // who stops tapping would lie there, and the match stand still, for ever. Left alone long enough
  // it gets up by itself, as the opponents do. Held counts as left alone too: a carrier turning on
  // the spot towards its throw point can stay stuck there, its victim's locked body holding the turn
  // back, and an opponent it held would soon wake and get away, but the idle player's fighter was
  // held up overhead for minutes. A carry to a throw point takes far less than the wait, which starts
  // afresh when a hold begins or ends.
  bool held = suanBeniTutan;
  if (uyanis > 0 || kaydir || held != untappedHeld) {
    untappedHeld = held;
    untappedDown = 0;
    return;
  }
  untappedDown += Time::deltaTime;
  if (untappedDown < untappedWakeSeconds) return;
  // Restarting the count keeps the following frames from starting another get-up while this one is
  // still waiting.
  untappedDown = 0;
  StartCoroutine(_KalkisYavas());
}

void PlayerController_A::AfterFrameStanding() {
  tutma_yumusama = true;
  untappedDown = 0;
  if (!isAI && !duvarda)
    if (auto* bar = Bar()) {
      bar->fillAmount = 0;
      ShowBarPanel(bar, false);
    }
  // An opponent's grab is raised for 0.1 s, then el_kaldir allows the next one after a random wait
  // of 5 to 15 seconds.
  if (isAI && el_kalk) {
    el_kalk = false;
    grab = true;
    Invoke(&PlayerController_A::grab_false, 0.1f);
    Invoke(&PlayerController_A::el_kaldir, static_cast<float>(engine::Random::Range(5, 15)));
  }
  if (sleepShown()) {
    ShowSleep(false);
    StartCoroutine(_KalkisYavas());
  }
  temp_uyanis = 2000;
  uyanis = 0;
}

void PlayerController_A::RestoreWaistLimits() {
  if (auto* waist = Hinge(gogus)) waist->SetLimitRange(belJoint.minLimit_i, belJoint.maxLimit_i);
}

void PlayerController_A::Kalkis() { StartCoroutine(_KalkisYavas()); }

engine::Routine PlayerController_A::_KalkisYavas() {
  kalkisTime = 0;
  if (!isAI && GameManager_A::gameManager) GameManager_A::gameManager->SpawnKurtuldu();
  ShowSleep(false);
  // The fighter stays limp for about 0.3 s more; a match that ends meanwhile cuts the wait short
  // and skips the restoring below, leaving dustu set.
  while (kalkisTime <= 0.3f && !MatchOver()) {
    kalkisTime += Time::deltaTime;
    co_await engine::NextFrame();
  }
  if (!MatchOver()) {
    SetRotationLocks(RotationLocks::Turning);
    bayilmaHealth = initialBayilmaHealth;
    // The mass test stops a repeated get-up from multiplying again: a body of 100 cut to 20 is
    // restored, while one back at 100 is left alone.
    if (rb && rb->mass() < 80) TekrarEskiAgirliginaGetir(transform());
    ForceEkleyicileriInitializeEt();
    SetLegDriversStop(false);
    dustu = false;
    RestoreWaistLimits();
  }
  // These resets run even when the match is over, unlike the block above.
  yerde = false;
  yatiyor = false;
  once_yer = true;
  if (GameManager_A::gameManager) GameManager_A::gameManager->BayginOyuncuCikar(this);
}

void PlayerController_A::TekmeKalkis() { StartCoroutine(_TekmeKalkisYavas()); }

engine::Routine PlayerController_A::_TekmeKalkisYavas() {
  Vector3 hipsAt = hips ? hips->transform().position() : transform().position();
  ShowSleep(false);
  auto* headBody = kafa ? kafa->GetComponent<engine::Rigidbody>() : nullptr;
  for (float t = 0; t < 1.5f && !MatchOver(); t += Time::deltaTime) {
    // The head is pushed up only while the body rises no faster than 1. Scaling the force by the
    // head's mass gives the same acceleration of 80 whether it is light or heavy.
    if (rb && rb->velocity().y <= 1 && headBody)
      headBody->AddForce(Vector3::up() * 80 * headBody->mass(), engine::ForceMode::Force);
    if (hips) hipsAt = hips->transform().position();
    co_await engine::NextFrame();
  }
  if (MatchOver()) co_return;
  float hipsHeight = 0;
  if (hips)
    if (auto* c = hips->GetComponent<engine::CapsuleCollider>()) hipsHeight = c->height();
  // Stands the body over the last recorded hip position, raised by half the capsule height plus
  // 0.5: a height of 1 lifts it by 1, and no capsule by 0.5. The -90 roll below is the upright
  // pose HoldUpright keeps.
  transform().SetPosition(hipsAt + Vector3(0, 0.5f * hipsHeight + 0.5f, 0));
  transform().SetLocalEulerAngles({0, transform().localEulerAngles().y, -90});
  if (rb) rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
  if (rb && rb->mass() < 80) TekrarEskiAgirliginaGetir(transform());
  ForceEkleyicileriInitializeEt();
  SetLegDriversStop(false);
  RestoreWaistLimits();
}

void PlayerController_A::yumusama_kontroll() { StartCoroutine(yumusama2()); }

engine::Routine PlayerController_A::yumusama2() {
  co_await engine::WaitForSeconds(1);
  // From here a held body copies its holder's yaw directly, until AfterFrameStanding turns the
  // easing back on for the next hold.
  tutma_yumusama = false;
  yumusama_kontrol = true;
}
