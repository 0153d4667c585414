// The winner's celebration in the arena: stood up where it is (or, when it was falling off, over the
// floor beside the nearest spawn point), facing the camera, arms raised and the body stiffening the
// longer the pose lasts.

#include <limits>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/routine.hpp"
#include "game/grab/pose_helpers.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/Markers.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/results/winner_pose.hpp"

using engine::Quaternion;
using engine::Time;
using engine::Vector3;

namespace {

constexpr float kDropHeight = 3;
// Floors are on the default layer; fighters, zones and triggers are not.
constexpr uint32_t kFloorLayers = 1u << 0;
// A surface this far below the floor the fighters start on is a pit, not the arena.
constexpr float kPitDepth = 1.5f;
// Both arms raised a little away from the body.
const Quaternion kRightShoulderRaised = Quaternion(0, 0, 0.26f, 1).normalized();
const Quaternion kLeftShoulderRaised = Quaternion(0, 0, -0.26f, 1).normalized();

std::optional<float> FloorBelow(Vector3 at) {
  auto hit = engine::Physics::Raycast(at, Vector3::down(), engine::Mathf::Infinity, kFloorLayers,
                                      engine::QueryTriggerInteraction::Ignore);
  if (!hit) return std::nullopt;
  return hit->point.y;
}

struct RisePoint {
  Vector3 at;    // x and z to rise at
  float floorY;  // the floor there
};

/// The spawn point nearest to `from` with the floor under it; none in a scene without spawn points.
std::optional<RisePoint> NearestSpawnOverFloor(Vector3 from) {
  auto* manager = GameManager_A::gameManager;
  if (!manager) return std::nullopt;
  std::optional<RisePoint> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (auto& spawn : manager->spawnPoints) {
    if (!spawn) continue;
    Vector3 p = spawn->transform().position();
    auto floor = FloorBelow(p);
    float d = Vector3(p.x - from.x, 0, p.z - from.z).magnitude();
    if (floor && d < bestDistance) {
      bestDistance = d;
      best = RisePoint{p, *floor};
    }
  }
  return best;
}

/// Where a winner that is off the arena (nothing under it, or only a pit's bottom) is caught instead.
std::optional<RisePoint> CatchPoint(Vector3 at) {
  auto spawn = NearestSpawnOverFloor(at);
  if (!spawn) return std::nullopt;
  auto floor = FloorBelow(at);
  if (floor && *floor >= spawn->floorY - kPitDepth) return std::nullopt;
  return spawn;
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
  Vector3 at = transform().position();
  float baseY = dustu || !parent ? at.y : parent->position().y;
  // The last opponent can fall while the winner is already falling too: the winner is caught and
  // rises on the arena instead of dropping to its death with the match already decided.
  auto caught = CatchPoint(at);
  if (caught) {
    at = caught->at;
    baseY = caught->floorY;
    for (auto* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
      body->SetVelocity(Vector3::zero());
      body->SetAngularVelocity(Vector3::zero());
    }
  }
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
  for (float timer = 0; timer <= winner_pose::kPoseSeconds;) {
    FaceMainCamera();
    timer += Time::deltaTime;
    grab_pose::TurnToward(sagOmuz.get(), kRightShoulderRaised, Time::deltaTime);
    grab_pose::TurnToward(solOmuz.get(), kLeftShoulderRaised, Time::deltaTime);
    winner_pose::StiffenArmsAndWaist(*this, Time::deltaTime);
    winner_pose::StraightenLegs(*this);
    co_await engine::NextFrame();
  }
}
