/*
 * Animates the podium figures through a shared base class. Awake finds the fighter record, which
 * Start needs to lock the shins. The cheering and head-shaking figures then start EveryFrameFrom,
 * which waits out their delay and calls their PoseFrame once a frame. An override of Start has to
 * call the base version, or the shins stay unlocked.
 */
#include "game/results/podium_reactions.hpp"

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"  // before the joints, which hold body handles
#include "engine/physics/hinge_joint.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/results/winner_pose.hpp"

namespace {

void LockShin(engine::GameObject* shin) {
  auto* body = shin ? shin->GetComponent<engine::Rigidbody>() : nullptr;
  if (!body) return;
  using C = engine::RigidbodyConstraints;
  // Added to the constraints already set, so existing locks survive; rotation about z is left as
  // it was.
  body->SetConstraints(body->constraints() | C::FreezeRotationX | C::FreezeRotationY);
}

}  // namespace

void PodiumFigure::Awake() {
  controller = GetComponent<PlayerController_A>();
  // On a figure's root the record is on the body, the root's child 0, as on every fighter.
  if (!controller)
    if (engine::Transform* body = transform().GetChild(0)) controller = body->gameObject().GetComponent<PlayerController_A>();
}

void PodiumFigure::Start() {
  if (!controller) return;
  LockShin(controller->kaval1.get());
  LockShin(controller->kaval2.get());
}

engine::Routine PodiumFigure::EveryFrameFrom(float delay) {
  co_await engine::WaitForSeconds(delay);
  // The timer starts after the delay, so a figure with a 1 s delay stops posing about 201 s after
  // its Start.
  for (float timer = 0; timer <= winner_pose::kPoseSeconds;) {
    timer += engine::Time::deltaTime;
    // Checked on every frame because the PoseFrame overrides dereference the controller directly.
    if (controller) PoseFrame();
    co_await engine::NextFrame();
  }
}

void sevinme::Start() {
  PodiumFigure::Start();
  StartCoroutine(EveryFrameFrom(kStartDelay));
}

void sevinme::PoseFrame() {
  winner_pose::StiffenArmsAndWaist(*controller, engine::Time::deltaTime);
  winner_pose::StraightenLegs(*controller);
}

void uzulme::Start() {
  PodiumFigure::Start();
  StartCoroutine(EveryFrameFrom(kStartDelay));
}

void uzulme::PoseFrame() {
  // The target swings between -30 and 30 degrees, one full shake taking about 2.1 s (2 pi / 3). It
  // follows the global clock, so figures shaking at the same time move in step.
  if (auto* head = PlayerController_A::Hinge(controller->kafa.get()))
    head->SetSpring({kHeadSpring, 0, kHeadSwing * engine::Mathf::Sin(kHeadRate * static_cast<float>(engine::Time::time))});
}

REGISTER_COMPONENT(sevinme) { t.Field("controller", &sevinme::controller); }
REGISTER_COMPONENT(uzulme) { t.Field("controller", &uzulme::controller); }
REGISTER_COMPONENT(uzulme2) { t.Field("controller", &uzulme2::controller); }
