#pragma once
// A rigid body: the object it sits on, and every object below it up to the next body, moves as one
// solid driven by the physics. Becomes physical in OnEnable, leaves in OnDisable/OnDestroy.
//
// Units: metres, kilograms, seconds; angular velocities in radians per second (the maximum angular
// velocity defaults to 7 rad/s). Forces accumulate until the next fixed step whatever their mode.
//
// Interpolation for the renderer: every fixed step keeps the previous and the current pose of each
// dynamic body; InterpolatedPosition/Rotation blend them by PhysicsWorld::interpolationAlpha(), so a
// renderer drawing between steps shows smooth motion while the transform itself holds the last step.

#include <memory>

#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyData;
struct WorldData;
}

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  /// Takes effect at once (inertia rescales with the mass).
  void SetMass(float kg);

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  /// Radians per second, world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);

  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  /// Linear and angular drag: velocity shrinks by 1 / (1 + drag·dt) per step.
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);

  /// Centre of mass in the object's local frame; computed from the colliders until set.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  /// The body's pose (the object's world pose as the physics holds it).
  Vector3 position() const;
  Quaternion rotation() const;
  /// Teleport, like a transform write (moves every body below too).
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  /// Kinematic bodies move there during the next step and push dynamic ones on the way; a dynamic
  /// body is placed there at the next step.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// The force at a world point: also adds the matching torque about the centre of mass.
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  /// Velocity of a world point carried by this body.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  void WakeUp();
  void Sleep();
  bool IsSleeping() const;

  /// Pose blended between the last two fixed steps by PhysicsWorld::interpolationAlpha().
  Vector3 InterpolatedPosition() const;
  Quaternion InterpolatedRotation() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformScaleChanged() override;
  void OnTransformTeleported() override;

  /// Engine internals (the physics world and joints).
  detail::BodyData* data() const { return data_.get(); }

 private:
  friend class PhysicsWorld;
  friend struct detail::WorldData;
  float mass_ = 1.0f;
  float maxAngularVelocity_ = 7.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  std::unique_ptr<detail::BodyData> data_;
};

}  // namespace engine
