// The winner's celebration in the arena: stood up where it is, facing the camera, arms raised and the
// body stiffening the longer the pose lasts.

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/routine.hpp"
#include "game/grab/pose_helpers.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/piernasmov.hpp"

using engine::Quaternion;
using engine::Time;
using engine::Vector3;

namespace {

constexpr float kPoseSeconds = 200;
constexpr float kDropHeight = 3;
// Share of the record's spring added every frame: the pose stiffens as it lasts.
constexpr float kSpringGrowthPerFrame = 0.025f;
// Both arms raised a little away from the body.
const Quaternion kRightShoulderRaised = Quaternion(0, 0, 0.26f, 1).normalized();
const Quaternion kLeftShoulderRaised = Quaternion(0, 0, -0.26f, 1).normalized();

void EaseHingeToRecord(engine::GameObject* part, const JointDegerleri& record) {
  auto s = grab_pose::SpringOf(part);
  grab_pose::Spring(part, s.spring + kSpringGrowthPerFrame * record.spring, record.damper,
                    engine::Mathf::Lerp(s.targetPosition, record.tp, engine::Mathf::Clamp01(5 * Time::deltaTime)));
  grab_pose::Limits(part, record.minLimit, record.maxLimit);
}

}  // namespace

void PlayerController_A::FaceMainCamera() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  Vector3 look = camera->transform().position() - transform().position();
  look.y = 0;
  if (look.sqrMagnitude() < 1e-8f) return;
  float yaw = engine::Mathf::Atan2(look.x, look.z) * engine::Mathf::Rad2Deg;
  // The body stands rolled a quarter turn about its forward axis, as at every get-up.
  transform().SetEulerAngles({0, yaw, -90});
}

void PlayerController_A::GameOverKalkis() {
  float hipsHeight = 0;
  if (hips)
    if (auto* capsule = hips->GetComponent<engine::CapsuleCollider>()) hipsHeight = capsule->height();
  engine::Transform* parent = transform().parent();
  float baseY = dustu || !parent ? transform().position().y : parent->position().y;
  Vector3 at = transform().position();
  transform().SetPosition({at.x, baseY + 0.5f * hipsHeight + kDropHeight, at.z});
  FaceMainCamera();
  if (rb) {
    using C = engine::RigidbodyConstraints;
    rb->SetConstraints(C::FreezePositionX | C::FreezePositionZ | C::FreezeRotationY | C::FreezeRotationZ);
    // A frozen axis keeps the speed it had; the winner was usually walking.
    Vector3 v = rb->velocity();
    rb->SetVelocity({0, v.y, 0});
    Vector3 spin = rb->angularVelocity();
    rb->SetAngularVelocity({spin.x, 0, 0});
  }
  kaldiririyor = false;
  bayilmaHealth = initialBayilmaHealth;
  ShowSleep(false);
  if (rb && rb->mass() < 80) TekrarEskiAgirliginaGetir(transform());
  HitStrikePushersOff();
  SetLegDriversStop(true);
  if (isAI) yeniKalkti = false;
  RestoreWaistLimits();
  StartCoroutine(KazananHareketi());
}

engine::Routine PlayerController_A::KazananHareketi() {
  kaldiririyor = true;
  for (float timer = 0; timer <= kPoseSeconds;) {
    FaceMainCamera();
    timer += Time::deltaTime;
    grab_pose::TurnToward(sagOmuz.get(), kRightShoulderRaised, Time::deltaTime);
    grab_pose::TurnToward(solOmuz.get(), kLeftShoulderRaised, Time::deltaTime);
    if (sagKolJointler.size() > 2) {
      EaseHingeToRecord(sagOmuzEk.get(), sagKolJointler[0]);
      EaseHingeToRecord(sagKol.get(), sagKolJointler[2]);
    }
    if (solKolJointler.size() > 2) {
      EaseHingeToRecord(solOmuzEk.get(), solKolJointler[0]);
      EaseHingeToRecord(solKol.get(), solKolJointler[2]);
    }
    EaseHingeToRecord(gogus.get(), belJoint);
    for (auto* driver : {p1.get(), p2.get(), p3.get(), p4.get()})
      if (auto* hinge = driver ? driver->GetComponent<engine::HingeJoint>() : nullptr) {
        auto s = hinge->spring();
        s.targetPosition = 0;
        hinge->SetSpring(s);
      }
    co_await engine::NextFrame();
  }
}
