// The fighter record's registration and the look-ups every part of the fighter shares.
#include "game/player/PlayerController_A.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/graphic.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/piernasmov.hpp"

using engine::RigidbodyConstraints;

namespace {
// Never destroyed: templates cached in static storage free their fighter records during exit.
std::vector<PlayerController_A*>& everyFighter() {
  // Made on the first call, so a fighter constructed during static initialisation elsewhere still
  // finds the list ready.
  static auto* fighters = new std::vector<PlayerController_A*>;
  return *fighters;
}
}  // namespace

// Enrolment happens on construction, not in an engine callback, so a record that was never enabled
// is listed too. Copying is deleted in the header, so no record can come into being without
// passing through here.
PlayerController_A::PlayerController_A() { everyFighter().push_back(this); }

// Removes the record by value and keeps the order of the others. Without this the list would hold
// a dangling pointer.
PlayerController_A::~PlayerController_A() { std::erase(everyFighter(), this); }

// This is the live list, not a snapshot. Creating or destroying a fighter while looping over it
// invalidates the loop's iterators, so a caller that may do either should copy the list first.
const std::vector<PlayerController_A*>& PlayerController_A::Every() { return everyFighter(); }

// The result depends on the order of the hierarchy: the record must sit on the root's first child.
// If another object is placed ahead of it, the look-up gives null, as it does when the root has no
// child. Callers have to test the result, since a part of anything other than a fighter also ends
// here.
PlayerController_A* PlayerController_A::Of(const engine::Transform& part) {
  auto& root = const_cast<engine::Transform&>(part).root();
  auto* first = root.GetChild(0);
  return first ? first->gameObject().GetComponent<PlayerController_A>() : nullptr;
}

engine::HingeJoint* PlayerController_A::Hinge(engine::GameObject* obj) {
  return obj ? obj->GetComponent<engine::HingeJoint>() : nullptr;
}

// Accepts null like Hinge, so an unset body part can be passed straight in and simply yields no
// joint.
engine::ConfigurableJoint* PlayerController_A::Drive(engine::GameObject* obj) {
  return obj ? obj->GetComponent<engine::ConfigurableJoint>() : nullptr;
}

// Looks only at the first child of this object, not deeper, and gives null when that child or its
// hinge is missing.
engine::HingeJoint* PlayerController_A::rootHinge() const {
  auto* child = transform().GetChild(0);
  return child ? child->gameObject().GetComponent<engine::HingeJoint>() : nullptr;
}

// Switches the body between the three rotation modes. Free matches neither test below, so it
// leaves the set at None and releases every axis. Without a body the call has no effect and is not
// remembered, so the mode has to be asked for again once rb is set.
void PlayerController_A::SetRotationLocks(RotationLocks locks) {
  if (!rb) return;
  // The design names the axes in the fighter body's own frame, which stands rolled by -90 degrees so
  // that its x axis is vertical; the physics freezes world axes. Turning therefore keeps the two
  // horizontal world axes frozen and leaves the vertical one free.
  RigidbodyConstraints frozen = RigidbodyConstraints::None;
  if (locks == RotationLocks::Turning) frozen = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  if (locks == RotationLocks::Locked) frozen = RigidbodyConstraints::FreezeRotation;
  // Repeating the current mode stops here, so a caller may ask for it every frame without
  // rewriting the body or its spin.
  if (rb->constraints() == frozen) return;
  rb->SetConstraints(frozen);
  // A frozen axis must not keep the spin it had: the physics only stops changing it.
  engine::Vector3 spin = rb->angularVelocity();
  // Only the frozen components are cleared. In Turning a spin of (1, 2, 3) becomes (0, 2, 0), so a
  // turn in progress carries on about the vertical axis; in Free the spin is written back
  // unchanged.
  if (engine::HasFlag(frozen, RigidbodyConstraints::FreezeRotationX)) spin.x = 0;
  if (engine::HasFlag(frozen, RigidbodyConstraints::FreezeRotationY)) spin.y = 0;
  if (engine::HasFlag(frozen, RigidbodyConstraints::FreezeRotationZ)) spin.z = 0;
  rb->SetAngularVelocity(spin);
}

// Looked up through the current game manager on each call rather than stored, so it follows a
// change of manager. Null when there is no manager or its image is unset.
engine::Image* PlayerController_A::Bar() const {
  auto* manager = GameManager_A::gameManager;
  return manager ? manager->firlatma.get() : nullptr;
}

// Reads the object's own active switch, not whether its parents are active too. An unset particle
// counts as not shown.
bool PlayerController_A::sleepShown() const { return sleepParticle && sleepParticle->activeSelf(); }

// Sets the flag on p1 to p4 only; k1 to k4 have the same type but are left as they are. A missing
// driver is skipped, so a partly dismantled fighter can still be passed through here.
void PlayerController_A::SetLegDriversStop(bool stop) {
  for (auto* driver : {p1.get(), p2.get(), p3.get(), p4.get()})
    if (driver) driver->stop = stop;
}

// The search starts at the given transform, so the caller chooses between one limb and the whole
// body. The pointers are plain and do not keep the hinges alive: use them at once rather than
// storing them.
std::vector<engine::HingeJoint*> PlayerController_A::AllHinges(engine::Transform& under) const {
  return under.gameObject().GetComponentsInChildren<engine::HingeJoint>(true);
}

namespace engine {
// One field list for all six record kinds. The members are declared in JointDegerleri, so
// &R::spring_i has the type of a pointer into that base; the casts turn it into a pointer into R,
// the type the builder is made for.
template <typename R> struct JointRecordFields {
  static void Register(RecordBuilder<R>& r) {
    // The names ending in _i are the template's own values and those without it are the pose's.
    // The two sets have to stay under separate names, or one would overwrite the other.
    r.Field("spring_i", static_cast<float R::*>(&R::spring_i)).Field("damper_i", static_cast<float R::*>(&R::damper_i)).Field("tp_i", static_cast<float R::*>(&R::tp_i));
    r.Field("maxLimit_i", static_cast<float R::*>(&R::maxLimit_i)).Field("minLimit_i", static_cast<float R::*>(&R::minLimit_i));
    r.Field("spring", static_cast<float R::*>(&R::spring)).Field("damper", static_cast<float R::*>(&R::damper)).Field("tp", static_cast<float R::*>(&R::tp));
    r.Field("maxLimit", static_cast<float R::*>(&R::maxLimit)).Field("minLimit", static_cast<float R::*>(&R::minLimit));
  }
};
// A template specialisation does not carry over to derived types, so each record kind needs its
// own, even though they share one layout. A seventh kind would need another pair of lines here.
template <> struct RecordFields<PlayerController_A::SagKolJointDegerler>
    : JointRecordFields<PlayerController_A::SagKolJointDegerler> {};
template <> struct RecordFields<PlayerController_A::SolKolJointDegerler>
    : JointRecordFields<PlayerController_A::SolKolJointDegerler> {};
template <> struct RecordFields<PlayerController_A::BelJointDegerler>
    : JointRecordFields<PlayerController_A::BelJointDegerler> {};
template <> struct RecordFields<PlayerController_A::SagKolJointDegerlerY>
    : JointRecordFields<PlayerController_A::SagKolJointDegerlerY> {};
template <> struct RecordFields<PlayerController_A::SolKolJointDegerlerY>
    : JointRecordFields<PlayerController_A::SolKolJointDegerlerY> {};
template <> struct RecordFields<PlayerController_A::BelJointDegerlerY>
    : JointRecordFields<PlayerController_A::BelJointDegerlerY> {};
}  // namespace engine

// The member's name becomes the field's name as text, so renaming a member also renames its field,
// and data that uses the old name has to change with it.
#define PC_FIELD(name) t.Field(#name, &PlayerController_A::name)

REGISTER_COMPONENT(PlayerController_A) {
  // Body parts and drivers.
  PC_FIELD(hips); PC_FIELD(gogus); PC_FIELD(kafa); PC_FIELD(sagOmuz); PC_FIELD(solOmuz); PC_FIELD(sagOmuzEk);
  PC_FIELD(solOmuzEk); PC_FIELD(sagKol); PC_FIELD(solKol); PC_FIELD(kaval1); PC_FIELD(kaval2);
  PC_FIELD(sagKolTutucu); PC_FIELD(solKolTutucu); PC_FIELD(sagKolForcePoint); PC_FIELD(solKolForcePoint);
  PC_FIELD(p1); PC_FIELD(p2); PC_FIELD(p3); PC_FIELD(p4); PC_FIELD(k1); PC_FIELD(k2); PC_FIELD(k3); PC_FIELD(k4);
  PC_FIELD(m_animator); PC_FIELD(m_animation);
  // Effects and attachments.
  PC_FIELD(sleepParticle); PC_FIELD(yurumeParticle1); PC_FIELD(yurumeParticle2); PC_FIELD(Tac);
  PC_FIELD(takipEdecekObje); PC_FIELD(kameraKazanmaNoktasi); PC_FIELD(effect_kaldiririyor); PC_FIELD(trgt);
  PC_FIELD(boxes); PC_FIELD(agent); PC_FIELD(currentTarget);
  // Tuning.
  PC_FIELD(ileriForce); PC_FIELD(minAnimHiz); PC_FIELD(rotationAnimHiz); PC_FIELD(donusAngularVelocityTreshold);
  PC_FIELD(ziplama_deg); PC_FIELD(force_izin);
  PC_FIELD(saggerilmespringhiz); PC_FIELD(saggerilmetargetposhiz); PC_FIELD(saggerilmesure);
  PC_FIELD(sagvuruspringhiz); PC_FIELD(sagvurustargetposhiz); PC_FIELD(sagvurussure);
  PC_FIELD(solgerilmespringhiz); PC_FIELD(solgerilmetargetposhiz); PC_FIELD(solgerilmesure);
  PC_FIELD(solvuruspringhiz); PC_FIELD(solvurustargetposhiz); PC_FIELD(solvurussure);
  PC_FIELD(sagyumruksure); PC_FIELD(solyumruksure); PC_FIELD(sagyumrukspring); PC_FIELD(solyumrukspring);
  PC_FIELD(targetposx); PC_FIELD(targetposy); PC_FIELD(targetposz); PC_FIELD(targetposw);
  PC_FIELD(targetposx2); PC_FIELD(targetposy2); PC_FIELD(targetposz2); PC_FIELD(targetposw2);
  PC_FIELD(yumruksure); PC_FIELD(forcee);
  PC_FIELD(kafagerilmespringhiz); PC_FIELD(kafagerilmetargetposhiz); PC_FIELD(kafagerilmesure);
  PC_FIELD(kafavuruspringhiz); PC_FIELD(kafavurustargetposhiz); PC_FIELD(kafavurussure);
  PC_FIELD(tekmeSpringHiz); PC_FIELD(tekmeTargetPosHiz); PC_FIELD(tekmeVurusSure); PC_FIELD(tekmeToplaSpringHiz);
  PC_FIELD(tekmeToplaTargetPosHiz); PC_FIELD(tekmeToplaSure);
  // Unlike most tuning values, which start at 0, these four start with usable reaches in the
  // header: 1.3, 0.8, 5 and 4 metres.
  PC_FIELD(yumrukMenzili); PC_FIELD(kafaMenzili); PC_FIELD(tekmeMenzili); PC_FIELD(tekmeNoktasi);
  // With the header's defaults and its rule for closing in, a target 3 m away gives 4 × 3 = 12,
  // held to 8 m/s; one 1 m away gives 4 m/s.
  PC_FIELD(tekmeHizSiniri); PC_FIELD(tekmeYaklasma); PC_FIELD(tekmeVarisMesafesi);
  PC_FIELD(tekmeUylukYonu);
  PC_FIELD(kuvvet_duvar_for); PC_FIELD(bayilmaHealth); PC_FIELD(kalkisSuresi); PC_FIELD(uyanis_sure);
  PC_FIELD(untappedWakeSeconds);
  PC_FIELD(grab_seviye);
  // Written out because the field's name has a dotless ı where the member has a plain i; the macro
  // would register the member's spelling instead.
  t.Field("kolKaldırmaForce", &PlayerController_A::kolKaldirmaForce);
  PC_FIELD(yuruyuzOmuzForce); PC_FIELD(speedOran); PC_FIELD(speedOran_Anim); PC_FIELD(maxAnimHiz); PC_FIELD(MaxHiz);
  PC_FIELD(minSpring); PC_FIELD(DonusOmuzForce); PC_FIELD(rotationSpring); PC_FIELD(donusTouchTreshold);
  PC_FIELD(durusSpringDeger); PC_FIELD(kalkisForce); PC_FIELD(yumrukYonlendirmeForce);
  PC_FIELD(belden_firlat_sure); PC_FIELD(kuvvet_duvar); PC_FIELD(layermask); PC_FIELD(firlatici_bolge);
  // Identity, score, flags the template may preset.
  PC_FIELD(isAI); PC_FIELD(useKlavye); PC_FIELD(number); PC_FIELD(myScore); PC_FIELD(grab2);
  PC_FIELD(firlatici_kontrol);
  // Joint values.
  PC_FIELD(sagKolJointler); PC_FIELD(solKolJointler); PC_FIELD(belJoint); PC_FIELD(sagKolJointlerYumruk);
  // The elements of these lists are joint records, described by the RecordFields specialisations
  // above. Those must stay ahead of this block, since a specialisation has to be declared before
  // the first use that would instantiate it.
  PC_FIELD(solKolJointlerYumruk); PC_FIELD(belJointDegerlerYumruk);

  // Operations scheduled or called by name.
  t.Method("AddPLayers", &PlayerController_A::AddPLayers);
  // The operations listed here take no arguments and return nothing, so a name alone is enough to
  // call one. Routines are not listed themselves.
  t.Method("layer_control", &PlayerController_A::layer_control);
  // Mind the double l: the field registered above is firlatici_kontrol, with one.
  t.Method("firlatici_kontroll", &PlayerController_A::firlatici_kontroll);
  t.Method("DonusInit", &PlayerController_A::DonusInit);
  t.Method("once_el_kalk", &PlayerController_A::once_el_kalk);
  t.Method("KolJointleriDestroyEt", &PlayerController_A::KolJointleriDestroyEt);
  t.Method("KafaVeKollarBuyut", &PlayerController_A::KafaVeKollarBuyut);
  t.Method("buyutu", &PlayerController_A::buyutu);
  t.Method("wait_active", &PlayerController_A::wait_active);
  t.Method("stop_all_courotine", &PlayerController_A::stop_all_courotine);
  t.Method("deathh", &PlayerController_A::deathh);
  t.Method("stop_all_courotine_death", &PlayerController_A::stop_all_courotine_death);
  t.Method("rot_hesap", &PlayerController_A::rot_hesap);
  t.Method("crouch", &PlayerController_A::crouch);
  t.Method("Dusus", &PlayerController_A::Dusus);
  t.Method("Dusus_yumruk", &PlayerController_A::Dusus_yumruk);
  t.Method("TekmeYemeDusus", &PlayerController_A::TekmeYemeDusus);
  t.Method("AgirlikHafiflet", &PlayerController_A::AgirlikHafiflet);
  t.Method("SpringleriKapat", &PlayerController_A::SpringleriKapat);
  t.Method("SpringleriAc", &PlayerController_A::SpringleriAc);
  t.Method("TumRbKinematikYap", &PlayerController_A::TumRbKinematikYap);
  t.Method("TumRbKinematikAc", &PlayerController_A::TumRbKinematikAc);
  t.Method("TumHizlariSifirla", &PlayerController_A::TumHizlariSifirla);
  t.Method("BoxColliderKapat", &PlayerController_A::BoxColliderKapat);
  t.Method("BoxColliderAc", &PlayerController_A::BoxColliderAc);
  t.Method("yere_dustu", &PlayerController_A::yere_dustu);
  t.Method("hareket_false", &PlayerController_A::hareket_false);
  t.Method("AI_kalkis_fonk", &PlayerController_A::AI_kalkis_fonk);
  t.Method("Kalkis", &PlayerController_A::Kalkis);
  t.Method("TekmeKalkis", &PlayerController_A::TekmeKalkis);
  t.Method("yumusama_kontroll", &PlayerController_A::yumusama_kontroll);
  t.Method("grab_false", &PlayerController_A::grab_false);
  t.Method("kol_enable", &PlayerController_A::kol_enable);
  t.Method("waiting", &PlayerController_A::waiting);
  t.Method("el_kaldir", &PlayerController_A::el_kaldir);
  t.Method("BeldenFirlat", &PlayerController_A::BeldenFirlat);
  t.Method("DisardanFirlat", &PlayerController_A::DisardanFirlat);
  // Strikes: the phases each schedules by name.
  t.Method("SagKolToparlama", &PlayerController_A::SagKolToparlama);
  // The punch and kick entries that take a target are absent, since a call by name has none to
  // give.
  t.Method("SolKolToparlama", &PlayerController_A::SolKolToparlama);
  t.Method("TekrarYumrukAtabilir", &PlayerController_A::TekrarYumrukAtabilir);
  t.Method("KafaAtmaGerilme", &PlayerController_A::KafaAtmaGerilme);
  t.Method("KafaAtmaVurus", &PlayerController_A::KafaAtmaVurus);
  t.Method("KafaAtmaToparlama", &PlayerController_A::KafaAtmaToparlama);
  t.Method("TekrarKafaAtabilir", &PlayerController_A::TekrarKafaAtabilir);
  t.Method("TekmeBasla", &PlayerController_A::TekmeBasla);
  t.Method("TekmeToparla", &PlayerController_A::TekmeToparla);
  t.Method("TekmeAttirici", &PlayerController_A::TekmeAttirici);
}
