/*
 * Two sensors that work for the fighter above them in the scene, found through
 * PlayerController_A::Of. The trigger looks the fighter up at each event and sets or clears its
 * duvar flag as wall grips enter and leave. The ground marker takes the fighter once per enabling,
 * then casts a ray on every physics step and shows or hides its particle effects by the result.
 */
#include "game/player/wall_ground_sensors.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/player/PlayerController_A.hpp"

using engine::Quaternion;
using engine::Vector3;

PlayerController_A* yakinlikveduvarkontrol::Owner() const { return PlayerController_A::Of(transform()); }

void yakinlikveduvarkontrol::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer != kWallGripLayer) return;
  engine::Log::Debug("duvar");
  if (auto* fighter = Owner()) fighter->duvar = true;
}

void yakinlikveduvarkontrol::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().layer != kWallGripLayer) return;
  if (auto* fighter = Owner()) fighter->duvar = false;
}

void YerdeTut::OnEnable() { plc = PlayerController_A::Of(transform()); }

// Applies the same switch to the effect on this object and the one on its first child; either may
// be absent. Hiding also sets the start lifetime to zero.
void YerdeTut::SetDrawn(bool drawn) {
  auto apply = [drawn](engine::ParticleSystem* effect) {
    if (!effect) return;
    effect->renderMode = drawn ? engine::ParticleRenderMode::Mesh : engine::ParticleRenderMode::Billboard;
    if (drawn)
      effect->Show();
    else
      effect->Hide();
    effect->startLifetime = drawn ? engine::Vector2{1.2f, 1.2f} : engine::Vector2{0, 0};
  };
  apply(GetComponent<engine::ParticleSystem>());
  if (auto* child = transform().GetChild(0)) apply(child->gameObject().GetComponent<engine::ParticleSystem>());
}

void YerdeTut::FixedUpdate() {
  if (!plc || !plc->hips) return;
  // The ray starts at the hips and is 1 unit long, so a fighter whose hips are higher than that
  // above the ground loses the marker.
  bool ground = engine::Physics::RaycastAny(plc->hips->transform().position(), Vector3::down(), 1.0f,
                                            static_cast<uint32_t>(layermask));
  // Off the ground the marker is hidden, so its local position is left as it was.
  if (ground) transform().SetLocalPosition({0.263f, 0, 0});
  SetDrawn(ground);
  Quaternion down = Quaternion::Euler(90, 0, 0);
  // A world rotation set on every step keeps the marker flat however the body tumbles. The parent
  // is turned before the child, because turning it carries the child along.
  transform().SetRotation(down);
  if (auto* child = transform().GetChild(0)) child->SetRotation(down);
}

REGISTER_COMPONENT(yakinlikveduvarkontrol) {}
REGISTER_COMPONENT(YerdeTut) { t.Field("layermask", &YerdeTut::layermask); }
