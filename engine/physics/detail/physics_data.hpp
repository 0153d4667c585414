#pragma once
// What the physics components and the physics world share: the Bullet objects behind each component
// and the world's bookkeeping. Not part of the public API.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/detail/bullet_math.hpp"
#include "engine/physics/physics_types.hpp"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
class PhysicsWorld;
}  // namespace engine

namespace engine::detail {

struct WorldData;
struct BodyData;
class JointConstraint;

/// Tag stored as the user index of every Bullet collision object we create.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

struct ColliderData {
  Collider* owner = nullptr;
  WorldData* world = nullptr;   // set while registered
  BodyData* body = nullptr;     // owning body, null when static
  uint64_t serial = 0;          // stable order for callbacks
  bool ownerDirty = true;       // which body it belongs to must be looked up again
  bool shapeDirty = true;        // the shape must be made anew (its kind may have changed)
  bool sizeDirty = false;       // only its size or place changed: the shape can be resized where it is
  bool resizeQueued = false;    // on WorldData::resized
  bool trigger = false;
  int layer = 0;
  int childIndex = -1;          // position in the body's compound, or -1
  std::unique_ptr<btCollisionShape> shape;
  // Mesh storage that the Bullet mesh shapes point into.
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  /// Own collision object: static colliders and triggers (also triggers on a body).
  std::unique_ptr<btCollisionObject> object;
  /// Pose of the shape relative to the body's physics frame (for triggers that follow a body).
  btTransform inBody = btTransform::getIdentity();
  float volume = 0.0f;
  // Pose relative to the body's object when the body's shape was last marked for rebuilding, so a
  // move of the whole body (its own object teleporting) is not mistaken for a part moving in it.
  bool hasPoseInBodyObject = false;
  Vector3 positionInBodyObject;
  Quaternion rotationInBodyObject;
  /// Colliders it never touches, each listing it back (collision_ignores.hpp).
  std::vector<ColliderData*> ignored;
};

struct BodyData {
  Rigidbody* owner = nullptr;
  WorldData* world = nullptr;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::vector<ColliderData*> parts;    // every collider it owns, in no order (WorldData::SetOwner)
  std::vector<ColliderData*> solids;   // by compound child index (or the single shape)
  std::vector<ColliderData*> triggers;
  /// Physics frame (centre of mass) relative to the object's frame, metric.
  btTransform local = btTransform::getIdentity();
  btTransform localInverse = btTransform::getIdentity();
  uint64_t frameVersion = 0;  // bumped whenever `local` changes
  int depth = 0;
  size_t order = 0;  // place in WorldData::bodies
  bool shapeDirty = true;
  bool inWorld = false;
  /// Placed but kept out of Bullet's world: a kinematic body whose layer meets nothing
  /// (WorldData::KeepsOutOfWorld). It moves only where it is put, and queries look at it by hand.
  bool quiet = false;
  bool aabbStale = false;  // teleported since its broadphase box was last brought up to date
  // While stale: one box around the body and its triggers where they now are, so a query can pass
  // over a body it cannot meet without asking each of its objects.
  bool staleBoxKnown = false;
  btVector3 staleLo{0, 0, 0}, staleHi{0, 0, 0};
  bool comExplicit = false;
  Vector3 comLocal{};
  int layer = 0;
  // Accumulated until the next step (world axes).
  btVector3 force{0, 0, 0}, torque{0, 0, 0}, deltaV{0, 0, 0}, deltaW{0, 0, 0}, angularImpulse{0, 0, 0};
  bool hasMoveTarget = false, hasMoveRotation = false;
  Vector3 movePosition{};
  Quaternion moveRotation{};
  // Interpolation for the renderer.
  Vector3 prevPosition{}, currPosition{};
  Quaternion prevRotation{}, currRotation{};
  btVector3 preStepVelocity{0, 0, 0};
  // The pose at the start of the last step that began finite (the non-finite guard goes back to it).
  btTransform lastFinitePose = btTransform::getIdentity();
  bool hasFinitePose = false;
  bool nonFiniteReported = false;
  // Velocities written before the Bullet body exists.
  bool hasPendingVelocity = false;
  btVector3 pendingVelocity{0, 0, 0}, pendingAngularVelocity{0, 0, 0};

  bool dynamic() const;
  btTransform ObjectToPhysics(Vector3 p, Quaternion q) const { return ToBt(p, q) * local; }
};

/// The settings the constraint rows are built from, in radians and SI units.
struct JointRows {
  enum Motion : uint8_t { Locked, Limited, Free };
  Motion linear[3]{Locked, Locked, Locked};
  Motion angular[3]{Free, Free, Free};
  float linearLimit = 0, linearSpring = 0, linearDamper = 0;
  float twistLow = 0, twistHigh = 0, swingY = 0, swingZ = 0;
  float twistLimitSpring = 0, twistLimitDamper = 0, swingLimitSpring = 0, swingLimitDamper = 0;
  float twistBounce = 0, twistBounceMinVelocity = 0.2f;
  // Drives (a hinge spring is a twist drive).
  float twistK = 0, twistD = 0, twistMax = 0;
  float swingK = 0, swingD = 0, swingMax = 0;
  btQuaternion target = btQuaternion::getIdentity();
  // Hinge motor.
  bool motor = false;
  float motorVelocity = 0, motorForce = 0;
  // Spring joint.
  bool distance = false;
  float minDistance = 0, maxDistance = 0, distanceK = 0, distanceD = 0;
};

/// A joint's rows as its current settings give them. Game code changes several drives and limits of
/// a joint between two steps, and only the last value of each matters: setters mark the rows stale,
/// and they are written from the settings once, when next read.
class LazyJointRows {
 public:
  explicit LazyJointRows(const Joint& joint) : joint_(joint) {}
  void MarkStale() { stale_ = true; }
  const JointRows& get() {
    if (stale_) Write();
    return rows_;
  }

 private:
  void Write();  // with the joint components

  const Joint& joint_;
  JointRows rows_;
  bool stale_ = true;
};

struct JointData {
  explicit JointData(Joint& joint);

  Joint* owner = nullptr;
  WorldData* world = nullptr;
  std::unique_ptr<JointConstraint> constraint;
  BodyData* own = nullptr;
  BodyData* connected = nullptr;
  const void* builtConnected = nullptr;  // the Rigidbody the constraint was built for
  uint64_t ownFrameVersion = 0, connectedFrameVersion = 0;
  bool dirty = true;          // build again
  bool anchorsDirty = false;  // scale changed: anchor origins again
  bool wantsFeedback = false;
  bool breakable = false;
  /// Joint frames in the objects' frames (metric), fixed at creation but for scale.
  btTransform objectFrameA = btTransform::getIdentity();
  btTransform objectFrameB = btTransform::getIdentity();
  btJointFeedback feedback{};
  LazyJointRows rows;
};

}  // namespace engine::detail
