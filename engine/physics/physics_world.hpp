#pragma once
// The physics of a world, on Bullet: World::service<PhysicsWorld>() creates it, and the components
// (Rigidbody, the colliders, the joints) register with it as they are enabled.
//
// One FixedStep(dt):
//   1. pending changes are applied (new or changed colliders, bodies, joints, layers);
//   2. accumulated forces and kinematic moves are applied, the step runs once by exactly dt;
//   3. every dynamic body's transform is written back, parents first (no teleport callbacks);
//   4. trigger enter/stay/exit, then collision enter/stay/exit, then joint breaks are sent.
// Colliders that leave (hidden, disabled, destroyed) report their exits at once, while they and the
// other side still exist.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/world.hpp"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
namespace detail {
struct WorldData;
}

/// What CollectDebugLines draws; combine with |.
enum DebugDrawFlags : uint32_t {
  DebugDrawColliders = 1u << 0,
  DebugDrawJoints = 1u << 1,
  DebugDrawContacts = 1u << 2,
  DebugDrawAll = 0xFFFFFFFFu,
};

/// Where the time of fixed steps went, measured with the steady clock around each part.
struct PhysicsStepTimes {
  /// Whole steps: pending changes, forces in, Bullet's step, poses out and the callbacks.
  double stepSeconds = 0;
  /// Bullet's own step alone (collision, the solver, integration).
  double bulletSeconds = 0;
  /// The trigger and collision callbacks (game code), inside stepSeconds.
  double callbackSeconds = 0;
  long steps = 0;
};

class PhysicsWorld : public WorldService {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;

  Vector3 gravity() const;
  void SetGravity(Vector3 g);
  /// Constraint solver iterations per step (default 10).
  int solverIterations() const;
  void SetSolverIterations(int n);

  /// How far game time has moved past the last fixed step, in steps (0..1): the blend factor for
  /// Rigidbody::InterpolatedPosition/Rotation.
  float interpolationAlpha() const;

  // ---- Queries (pending changes are applied first) ----
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                    uint32_t layerMask = kDefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Whether the ray meets anything: always Raycast(...).has_value(), answered by the first hit found
  /// rather than the closest, so cheaper where only a yes or no is wanted.
  bool RaycastAny(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                  uint32_t layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                     uint32_t layerMask = kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Whether queries report triggers when they say UseGlobal (default true).
  bool queriesHitTriggers = true;

  /// Two colliders that never touch (or touch again with ignore = false).
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  /// Call after changing the collision matrix in ProjectSettings at run time.
  void LayerCollisionMatrixChanged();

  /// Appends coloured segments for colliders, joints and this step's contacts.
  void CollectDebugLines(std::vector<DebugLine>& out, uint32_t flags = DebugDrawAll) const;

  /// Applies pending changes now (queries and steps do this themselves).
  void Sync();

  int bodyCount() const;
  int jointCount() const;

  /// This world's fixed steps so far.
  const PhysicsStepTimes& stepTimes() const;
  /// The fixed steps of every world of this process since the last reset (benchmarks read them
  /// around runs whose worlds they do not hold).
  static PhysicsStepTimes& processStepTimes();

  // ---- Engine internals, for the physics components ----
  detail::WorldData& data() { return *data_; }
  World& world() { return world_; }

 private:
  World& world_;
  std::unique_ptr<detail::WorldData> data_;
};

/// The queries on the current world, in the style of game code.
namespace Physics {
std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                  uint32_t layerMask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool RaycastAny(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                uint32_t layerMask = kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                   uint32_t layerMask = kDefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, uint32_t layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
/// Changes the project's collision matrix and tells the physics.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
Vector3 gravity();
void SetGravity(Vector3 g);
}  // namespace Physics

}  // namespace engine
