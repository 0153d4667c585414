// The flying kick: the fighter leaps towards its target and is steered there while in the air, swings
// both legs out stiff, throws its arms back and its head backwards, slams down, goes limp, and is then
// gathered up and set upright again. The player's kick also plays a dust burst, slow motion and a
// field-of-view punch. A kick is in the air from its start until its recovery ends.
#include <cmath>

#include "engine/core/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/Kamera_A.hpp"
#include "engine/render/camera.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/piernasmov.hpp"
#include "game/strikes/kick_steering.hpp"
#include "game/strikes/strike_pose.hpp"

using engine::Vector3;
using strike_pose::DriveHinge;
using strike_pose::Entry;
using strike_pose::Ft;

namespace {

engine::GameObject* ThighOf(piernasmov* driver) { return driver ? &driver->gameObject() : nullptr; }

engine::GameObject* ShinOf(piernasmov* driver) {
  engine::Transform* shin = driver ? driver->transform().GetChild(0) : nullptr;
  return shin ? &shin->gameObject() : nullptr;
}

engine::Rigidbody* BodyOf(engine::GameObject* part) { return part ? part->GetComponent<engine::Rigidbody>() : nullptr; }

/// The kick throws the head back and the fighter lands on its back, where its yaw reads half a turn
/// off (lying face up, the same rotation also reads as pitched over and turned round). Of the two
/// readings, the one nearer the heading it kicked along is the one it stands up to.
float UprightYaw(float yaw, float kickedAlong) {
  float turned = yaw + 180.0f;
  return std::fabs(engine::Mathf::DeltaAngle(yaw, kickedAlong)) <= std::fabs(engine::Mathf::DeltaAngle(turned, kickedAlong))
             ? yaw
             : turned;
}

void SetDrivers(std::initializer_list<piernasmov*> drivers, bool on) {
  for (auto* driver : drivers)
    if (driver) driver->SetEnabled(on);
}

}  // namespace

void PlayerController_A::TekmeAt(engine::Transform* target) {
  if (!isAI) KickEffects();
  tekme_havada = true;
  if (tekmeAtabilir) TekmeZipla(target);
}

void PlayerController_A::KickEffects() {
  GameManager_A* manager = GameManager_A::gameManager;
  if (!manager) return;
  if (manager->ucanTekmeParticle) {
    float height = capsule ? capsule->height() : capsuleHeight;
    Vector3 at = transform().position() - Vector3::up() * (0.5f * height);
    if (auto* dust = world().Instantiate(*manager->ucanTekmeParticle, at, engine::Quaternion::identity()))
      dust->SetActive(true);
  }
  manager->DoSlowMo();
  if (manager->oyunCamera)
    if (auto* camera = manager->oyunCamera->GetComponent<Kamera_A>()) camera->FovEfekt();
}

void PlayerController_A::TekmeZipla(engine::Transform* target) {
  tekmeAtabilir = false;
  tekmeYaw = transform().localEulerAngles().y;
  ++vurusSayisi;
  TekmeYonlendir(target);
  SetDrivers({p1.get(), p2.get(), p3.get(), p4.get()}, false);
  if (rb) {
    Vector3 forward = hips ? hips->transform().forward() : transform().forward();
    rb->AddForce(Vector3::up() * 400 + forward * 100, engine::ForceMode::Impulse);
  }
  Invoke(&PlayerController_A::TekmeBasla, 0.05f);
}

void PlayerController_A::TekmeYonlendir(engine::Transform* target) { StartCoroutine(_TekmeYonlendir(target)); }

engine::Routine PlayerController_A::_TekmeYonlendir(TransformRef target) {
  TumHizlariSifirla();
  const kick_steering::Approach approach{tekmeHizSiniri, tekmeYaklasma, tekmeVarisMesafesi};
  // Until the recovery has set the fighter upright again: through the leap, the slam and the slide.
  while (tekme_havada) {
    if (target && rb)
      rb->AddForce(kick_steering::Step(transform().position(), target->position(), rb->velocity(), Ft(), isAI,
                                       approach),
                   engine::ForceMode::VelocityChange);
    co_await engine::NextFrame();
  }
}

void PlayerController_A::TekmeBasla() { StartCoroutine(TekmeAtis()); }
void PlayerController_A::TekmeToparla() { StartCoroutine(TekmeToparlayis()); }

engine::Routine PlayerController_A::TekmeAtis() {
  grab_pose::Limits(sagOmuzEk, -180, 180);
  grab_pose::Limits(solOmuzEk, -180, 180);
  for (float timer = 0; timer <= tekmeVurusSure;) {
    timer += Ft();
    for (auto* driver : {p1.get(), p2.get()}) {
      DriveHinge(ShinOf(driver), 500000, tekmeSpringHiz, 0, tekmeTargetPosHiz);
      DriveHinge(ThighOf(driver), 500000, tekmeSpringHiz, 90 * tekmeUylukYonu, tekmeTargetPosHiz);
    }
    auto waist = grab_pose::SpringOf(gogus);
    grab_pose::Spring(gogus, waist.spring, waist.damper,
                      engine::Mathf::Lerp(waist.targetPosition, -10.0f, Ft() * tekmeTargetPosHiz));
    co_await engine::NextFrame();
  }
  SetRotationLocks(RotationLocks::Free);
  const Vector3 legsForward = hips ? hips->transform().forward() : transform().forward();
  for (float timer = 0; timer <= 0.3f;) {
    timer += Ft();
    DriveHinge(sagOmuzEk, 500000, tekmeSpringHiz, 180, tekmeTargetPosHiz);
    DriveHinge(solOmuzEk, 500000, tekmeSpringHiz, -180, tekmeTargetPosHiz);
    if (auto* head = BodyOf(kafa)) {
      Vector3 forward = hips ? hips->transform().forward() : transform().forward();
      head->AddForceAtPosition(forward * -1000.0f, head->transform().position());
    }
    for (auto* driver : {p1.get(), p2.get()})
      if (auto* shin = BodyOf(ShinOf(driver))) shin->AddForceAtPosition(legsForward * 300.0f, shin->transform().position());
    co_await engine::NextFrame();
  }
  if (auto* pelvis = BodyOf(hips)) pelvis->AddForceAtPosition(Vector3::down() * 9000.0f, pelvis->transform().position());
  Invoke(&PlayerController_A::SpringleriKapat, 0.5f);
  Invoke(&PlayerController_A::TekmeToparla, 1.0f);
}

engine::Routine PlayerController_A::TekmeToparlayis() {
  const JointDegerleri& right = Entry(sagKolJointler, 0);
  const JointDegerleri& left = Entry(solKolJointler, 0);
  grab_pose::Limits(sagOmuzEk, right.minLimit_i, right.maxLimit_i);
  grab_pose::Limits(solOmuzEk, left.minLimit_i, left.maxLimit_i);
  for (float timer = 0; timer <= tekmeToplaSure;) {
    timer += Ft();
    DriveHinge(solOmuzEk, left.spring_i, tekmeToplaSpringHiz, left.tp_i, tekmeToplaTargetPosHiz, left.damper_i);
    // The right arm's target follows the kick's own rate, not the recovery's.
    DriveHinge(sagOmuzEk, right.spring_i, tekmeToplaSpringHiz, right.tp_i, tekmeTargetPosHiz, right.damper_i);
    for (auto* driver : {p1.get(), p2.get()}) {
      DriveHinge(ShinOf(driver), 500, tekmeSpringHiz, 0, tekmeTargetPosHiz);
      DriveHinge(ThighOf(driver), 5, tekmeSpringHiz, 0, tekmeTargetPosHiz);
    }
    co_await engine::NextFrame();
  }
  grab_pose::Spring(sagOmuzEk, right.spring_i, right.damper_i, right.tp_i);
  grab_pose::Spring(solOmuzEk, left.spring_i, left.damper_i, left.tp_i);
  for (auto* driver : {p3.get(), p4.get()}) {
    engine::GameObject* part = driver ? &driver->gameObject() : nullptr;
    grab_pose::Spring(part, 500, grab_pose::SpringOf(part).damper, 0);
  }
  for (auto* driver : {p1.get(), p2.get()}) grab_pose::Spring(ThighOf(driver), 5, grab_pose::SpringOf(ThighOf(driver)).damper, 0);
  grab_pose::Spring(gogus, 400, 5, 0);
  grab_pose::Limits(gogus, belJoint.minLimit_i, belJoint.maxLimit_i);
  SetDrivers({p1.get(), p2.get(), p3.get(), p4.get()}, true);
  SpringleriAc();
  tekmeAtabilir = true;
  // Grabbed since it kicked, it hangs from its holder's hands: set upright a metre higher, it came
  // loose from them, and the hands' joints pulled it back at a hundred metres a second. Its get-up
  // stands it up once it is free.
  if (suanBeniTutan) {
    tekme_havada = false;
    co_return;
  }
  TumRbKinematikYap();
  Invoke(&PlayerController_A::TumRbKinematikAc, 0.1f);
  float hipsHeight = 0;
  if (hips)
    if (auto* c = hips->GetComponent<engine::CapsuleCollider>()) hipsHeight = c->height();
  transform().SetPosition(transform().position() + Vector3::up() * (0.5f * hipsHeight + 1));
  transform().SetLocalEulerAngles({0, UprightYaw(transform().localEulerAngles().y, tekmeYaw), -90});
  // Landed and gathered up: the kick no longer steers, nor counts as kicking for the last attacker.
  tekme_havada = false;
}
