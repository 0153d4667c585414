// The grab hand's frame: hold supervision, then touch handling; touch tracking from its trigger volume;
// the standing, lying and prop grabs; the lying fighter the right hand may pick up.
#include "game/grab/Tutunma.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/fixed_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/spring_joint.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/frontend/Const.hpp"
#include "game/frontend/SFXManager.hpp"
#include "game/grab/FirlatianObje.hpp"
#include "game/grab/ObjeTipi.hpp"
#include "game/player/PlayerController_A.hpp"

using engine::Quaternion;
using engine::Vector3;

namespace {

/// How far ahead of a fighter's feet a lying fighter can be picked up, and how wide the probe is.
constexpr float kLyingReachAhead = 0.7f;
// The sphere's centre is 0.7 m ahead, so a radius of 0.8 m covers from 0.1 m behind the feet to
// 1.5 m ahead; ChooseLyingFighter drops whoever lies behind.
constexpr float kLyingReachRadius = 0.8f;

// A fighter counts only through the object that carries its PlayerController_A; a pelvis or head
// that has just the liftable kind is not tracked. Wall-hold triggers and throwable props are the
// other two accepted cases.
bool TracksTouch(const engine::Collider& c) {
  auto& obj = c.gameObject();
  if (obj.GetComponent<PlayerController_A>() || obj.GetComponent<tutunma_trigger>()) return true;
  // Props announce themselves by their kind, so a left hand never takes a crate for a wall.
  auto* tip = obj.GetComponent<ObjeTipi>();
  return tip && tip->objetip == ObjeTip::TekFirlatma;
}

float Yaw(const engine::Transform& t) { return t.eulerAngles().y; }

}  // namespace

// A hand switched on again counts as empty; if a joint is still on it, the next Supervise releases
// it unless the fighter is clinging to a wall.
void Tutunma::OnEnable() { tutundu = false; }

Tutunma* Tutunma::Diger() const {
  if (!pc) return nullptr;
  auto* other = sagKol ? pc->solKolTutucu.get() : pc->sagKolTutucu.get();
  return other ? other->GetComponent<Tutunma>() : nullptr;
}

bool Tutunma::HasHoldJoint() const {
  auto& obj = gameObject();
  return obj.GetComponent<engine::SpringJoint>() || obj.GetComponent<engine::FixedJoint>() ||
         obj.GetComponent<engine::ConfigurableJoint>();
}

void Tutunma::OnTriggerEnter(engine::Collider& other) {
  if (!TracksTouch(other)) return;
  temp_col = &other;
  enter = true;
}

void Tutunma::OnTriggerExit(engine::Collider& other) {
  if (TracksTouch(other)) enter = false;
}

void Tutunma::OnJointBreak(float) {
  tutundu = false;
  if (pc) pc->KollariSerbestBirak();
}

// The carry is a force, which has to be applied once per physics step to give a steady pull, so it
// runs here and not in Update. The left hand neither chooses nor carries.
void Tutunma::FixedUpdate() {
  if (!sagKol) return;
  ChooseLyingFighter();
  CarryHeld();
}

// Nothing else points a fighter at the one lying at its feet; the right hand keeps it fresh each step
// with a sphere just ahead, the way the forward probe finds the one standing ahead.
void Tutunma::ChooseLyingFighter() {
  if (!pc) return;
  auto& body = pc->transform();
  Vector3 forward = body.forward();
  forward.y = 0;
  // Facing almost straight up or down leaves no usable heading on the ground (under 1 mm of
  // length), so yerdeki keeps its last value for this step.
  if (forward.sqrMagnitude() < 1e-6f) return;
  forward = forward.normalized();
  Vector3 feet = body.position();
  // Only a fighter lying down can be chosen: while no other one lies, the sphere could find none.
  if (std::none_of(PlayerController_A::Every().begin(), PlayerController_A::Every().end(),
                   [&](const PlayerController_A* f) { return f != pc.get() && f->dustu && f->yatiyor; })) {
    pc->yerdeki = nullptr;
    return;
  }
  // All layers except the holder's own: on layer 9, bit 9 is cleared and the other 31 stay set. A
  // fighter sharing that layer is not found by the probe.
  uint32_t mask = ~(1u << static_cast<uint32_t>(pc->gameObject().layer));
  PlayerController_A* best = nullptr;
  float bestDistance = 1e9f;
  for (auto* c : engine::Physics::OverlapSphere(feet + forward * kLyingReachAhead, kLyingReachRadius, mask)) {
    auto* other = PlayerController_A::Of(c->transform());
    if (!other || other == pc.get() || !other->dustu || !other->yatiyor) continue;
    Vector3 to = other->transform().position() - feet;
    to.y = 0;
    if (Vector3::Dot(to, forward) <= 0) continue;
    float d = to.magnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = other;
    }
  }
  pc->yerdeki = best;
}

void Tutunma::Update() {
  Supervise();
  HandleTouch();
}

void Tutunma::Supervise() {
  // A wall cling has a joint although it does not set tutundu, so without the duvarda test it
  // would be released on the next frame. With no joint there is nothing to supervise, which also
  // leaves alone the 0.3 s between grabbing a lying fighter and JointAt_kontrol making the joint.
  if (!pc || pc->duvarda || !HasHoldJoint()) return;
  bool release = !tutundu || pc->dustu;
  auto* held = tutulanObje.get();
  if (!held || !held->activeInHierarchy()) {
    release = true;
  } else if (auto* fighter = held->GetComponent<PlayerController_A>()) {
    if (!fighter->dustu) release = true;
  } else if (auto* prop = held->GetComponent<FirlatianObje>()) {
    if (prop->kaldirildi && prop->ilkTutan && prop->ilkTutan.get() != pc.get()) release = true;
  }
  if (release) pc->KollariSerbestBirak();
}

void Tutunma::HandleTouch() {
  if (!enter || !temp_col || !pc) return;
  auto& col = *temp_col;
  // Only a left hand with no ConfigurableJoint of its own can start a cling, and duvarda then
  // keeps later frames of the same touch from adding a second joint.
  if (col.gameObject().GetComponent<tutunma_trigger>() && !pc->duvarda && !sagKol &&
      !gameObject().GetComponent<engine::ConfigurableJoint>()) {
    pc->duvarda = true;
    pc->tutundugu_duvar = &col.transform();
    if (auto* zone = col.attachedRigidbody()) ConfigurableJointEkle_tutunma(*zone);
  }
  // tutundu keeps a lasting touch from grabbing a fighter again each frame. A prop grab does not
  // set it on this hand, so TutulanObjeKaldir does its own check for repeats.
  if (!sagKol || transform().childCount() < 1 || tutundu || !pc->grab) return;
  auto* tip = col.gameObject().GetComponent<ObjeTipi>();
  if (!tip) return;
  if (tip->objetip == ObjeTip::Kaldirilabilir) {
    auto* target = col.gameObject().GetComponent<PlayerController_A>();
    if (target && target != pc.get()) TouchFighter(col, *target);
  } else if (tip->objetip == ObjeTip::TekFirlatma) {
    if (auto* prop = col.attachedRigidbody()) JointAt(*prop);
  }
}

void Tutunma::TouchFighter(engine::Collider& col, PlayerController_A& target) {
  if (target.kaldiririyor) return;
  // Being set upright after a kick its bodies are kinematic for a moment; hands tied to it then pulled
  // it back at a hundred metres a second as it came loose.
  if (target.body() && target.body()->isKinematic()) return;
  auto* touched = col.attachedRigidbody();
  if (!touched) return;
  if (!target.dustu && pc->onumdeki.get() == &target) {
    engine::Log::Debug(fmt::format("omuzrot{}", Yaw(col.transform())));
    // kafa must be set before JointAt, which ties both hands through it; if it is null, the right
    // hand gets no joint and the left does not join.
    kafa = target.kafa ? target.kafa->GetComponent<engine::Rigidbody>() : nullptr;
    if (auto* right = PlayerController_A::Drive(pc->sagOmuz)) right->SetTargetRotation(Quaternion(-0.5f, -1, 0.5f, 1));
    if (auto* left = PlayerController_A::Drive(pc->solOmuz)) left->SetTargetRotation(Quaternion(0.5f, -1, -0.5f, 1));
    JointAt(*touched);
  } else if (target.dustu && target.yerde && target.yatiyor && pc->yerdeki.get() == &target) {
    engine::Log::Debug("yerden_kaldirdi");
    engine::Log::Debug(fmt::format("col.transform.eulerAngles.y{}", Yaw(col.transform())));
    // Lying, kafa is read from the first child of the touched collider, not from target.kafa. It
    // has to stay set after JointAt returns, because JointAt_kontrol uses it 0.3 s later.
    auto* first = col.transform().GetChild(0);
    kafa = first ? first->gameObject().GetComponent<engine::Rigidbody>() : nullptr;
    JointAt(*touched);
    // Trigger boxes make no contacts, so the forearms cannot push against the holder or the floor
    // during the lift.
    for (auto* forearm : {target.sagKol.get(), target.solKol.get()})
      if (forearm)
        if (auto* box = forearm->GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
  } else {
    // Any other touch ends here, before the target's state is reset and Dusus runs.
    return;
  }
  target.uyanis = 0;
  target.temp_uyanis = 2000;
  target.yerde = false;
  target.once_yer = true;
  target.Dusus();
}

void Tutunma::JointAt(engine::Rigidbody& other) {
  auto* tip = other.gameObject().GetComponent<ObjeTipi>();
  if (tip && tip->objetip == ObjeTip::TekFirlatma) {
    TutulanObjeKaldir(other);
    Tutorials(nullptr);
    return;
  }
  if (tip) {
    auto* holder = tip->GetSuanBeniTutan();
    if (holder && holder != pc.get()) return;
  }
  auto* held = PlayerController_A::Of(other.transform());
  if (!held) return;
  bool lying = held->yatiyor;
  pc->egil();
  SFXManager::Instance()->PlaySFX(Const::grabSFX);
  if (lying) {
    TutulanOyuncuKaldir2(*held);
    // temp_rb hands the body over to the delayed JointAt_kontrol. Setting tutundu now, before any
    // joint exists, blocks a second grab during the wait.
    temp_rb = &other;
    tutundu = true;
    Invoke(&Tutunma::JointAt_kontrol, 0.3f);
    return;
  }
  TutulanOyuncuKaldir(*held);
  tutundu = true;
  tutulanObje = &other.gameObject();
  other.SetConstraints(engine::RigidbodyConstraints::None);
  // The right hand is tied to the main body of the head's owner, while the left below is tied to
  // the head itself.
  if (kafa)
    if (auto* owner = PlayerController_A::Of(kafa->transform()))
      if (auto* body = owner->body()) ConfigurableJointEkle(*body);
  if (auto* left = Diger(); left && !left->tutundu && kafa) left->JointAt2(*kafa);
  // Read before LayerSwap, which would otherwise leave the held layer here instead of the original
  // one.
  layrr = other.gameObject().layer;
  LayerSwap(other.transform().root());
  Tutorials(held);
}

void Tutunma::JointAt_kontrol() {
  if (!temp_rb) return;
  tutundu = true;
  tutulanObje = &temp_rb->gameObject();
  temp_rb->SetConstraints(engine::RigidbodyConstraints::None);
  if (kafa) ConfigurableJointEkle(*kafa);
  if (auto* left = Diger(); left && !left->tutundu && kafa) left->JointAt2(*kafa);
  engine::Log::Debug("tuttum");
  layrr = temp_rb->gameObject().layer;
  LayerSwap(temp_rb->transform().root());
}

void Tutunma::JointAt2(engine::Rigidbody& other) {
  auto* tip = other.gameObject().GetComponent<ObjeTipi>();
  if (tip && tip->objetip == ObjeTip::Kaldirilabilir) {
    // The right hand has already named pc as the holder, so a check for any holder at all would
    // shut out the left hand; only another fighter blocks it.
    auto* holder = tip->GetSuanBeniTutan();
    if (holder && holder != pc.get()) return;
  }
  if (tip && tip->objetip == ObjeTip::TekFirlatma) TutulanObjeKaldir(other);
  tutundu = true;
  tutulanObje = &other.gameObject();
  other.SetConstraints(engine::RigidbodyConstraints::None);
  ConfigurableJointEkle(other);
}

void Tutunma::LayerSwap(engine::Transform& root) {
  constexpr int kHeldLayer = 20;
  auto visit = [&](auto& self, engine::Transform& t) -> void {
    auto& obj = t.gameObject();
    // An inactive object ends its whole branch, while a KolChecker keeps its own layer but its
    // children are still moved.
    if (!obj.activeInHierarchy()) return;
    if (obj.name == "KolChecker") {
      engine::Log::Debug("nameeee" + obj.name);
    } else {
      obj.layer = kHeldLayer;
      trnsform.push_back(&t);
    }
    for (int i = 0; i < t.childCount(); ++i) self(self, *t.GetChild(i));
  };
  visit(visit, root);
}

void Tutunma::TutulanOyuncuKaldir(PlayerController_A& target) {
  Invoke(&Tutunma::Kaldir, 0.25f);
  tutlanPlayer = &target;
  target.enSonTutan = pc.get();
  target.suanBeniTutan = pc.get();
}

// The lying lift runs on timers from the touch: joints at 0.3 s (set by JointAt), Kaldir_yatiyor
// at 0.8 s, and yatiyor cleared at 1.2 s. The joints have to exist before the lift, so keep that
// order if the delays change.
void Tutunma::TutulanOyuncuKaldir2(PlayerController_A& target) {
  engine::Log::Debug("TutulanOyuncuKaldir2");
  Invoke(&Tutunma::Kaldir_yatiyor, 0.8f);
  Invoke(&Tutunma::karsi_hareket, 1.2f);
  tutlanPlayer = &target;
  target.enSonTutan = pc.get();
  target.suanBeniTutan = pc.get();
}

void Tutunma::TutulanObjeKaldir(engine::Rigidbody& prop) {
  if (auto* throwable = prop.gameObject().GetComponent<FirlatianObje>()) {
    bool takenByAnother = throwable->tutuldu && throwable->ilkTutan && throwable->ilkTutan.get() != pc.get();
    if (takenByAnother || throwable->kaldirildi) return;
  }
  // A touch lasts many frames; one lift and one throw poll per prop are enough.
  if (IsInvoking(&Tutunma::TutulanObjeFirlat)) return;
  if (sagKol) {
    engine::Log::Debug("Simdi Firlatabilir");
  } else {
    auto* right = Diger();
    if (!right || !right->tutundu) return;
    engine::Log::Debug("Simdi Firlatabilir2");
  }
  firlatilacakObje = &prop;
  Invoke(&Tutunma::Kaldir, 0.1f);
  Invoke(&Tutunma::TutulanObjeFirlat, 0.1f);
}

void Tutunma::Kaldir() {
  if (pc) pc->Kaldir();
}

void Tutunma::Kaldir_yatiyor() {
  engine::Log::Debug("kaldirrrr222");
  if (pc) pc->Kaldir_yatiyor();
}

void Tutunma::karsi_hareket() {
  if (tutlanPlayer) tutlanPlayer->yatiyor = false;
}

// Checks every 0.1 s until the arms are up: if kollarhavada turns true 0.25 s after the touch, the
// checks at 0.1 and 0.2 s re-arm and the one at 0.3 s throws.
void Tutunma::TutulanObjeFirlat() {
  if (!pc) return;
  if (pc->kollarhavada) {
    pc->DisardanFirlat();
    engine::Log::Debug("Simdi Firlatabilir");
  } else {
    Invoke(&Tutunma::TutulanObjeFirlat, 0.1f);
  }
}

REGISTER_COMPONENT(Tutunma) {
  t.Field("sagKol", &Tutunma::sagKol);
  t.Field("pc", &Tutunma::pc);
  t.Field("carryHeight", &Tutunma::carryHeight);
  t.Field("carrySide", &Tutunma::carrySide);
  t.Field("carryStiffness", &Tutunma::carryStiffness);
  t.Field("carryDamping", &Tutunma::carryDamping);
  t.Method("JointAt_kontrol", &Tutunma::JointAt_kontrol);
  t.Method("Kaldir", &Tutunma::Kaldir);
  t.Method("Kaldir_yatiyor", &Tutunma::Kaldir_yatiyor);
  t.Method("karsi_hareket", &Tutunma::karsi_hareket);
  t.Method("TutulanObjeFirlat", &Tutunma::TutulanObjeFirlat);
  t.Method("StartGameAfterCount", &Tutunma::StartGameAfterCount);
}
