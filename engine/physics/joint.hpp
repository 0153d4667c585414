#pragma once
// Joints: a constraint between the body on the joint's object ("own" body) and `connectedBody`, or
// the world when that is empty. The joint takes effect at the next step after it is enabled and has
// its settings; changing `connectedBody` rebuilds it at the next step. The two bodies never collide
// with each other unless enableCollision is set.
//
// The pose at creation (when the joint is built) is the zero: hinge angle 0, drive target identity.
// Every spring, drive and soft limit is an implicit spring solved inside the constraint solver, stable
// at any stiffness; its torque law is k·(target − angle) − d·(relative angular speed), N·m per radian.

#include <memory>

#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class Rigidbody;
namespace detail {
struct JointData;
struct JointRows;
class LazyJointRows;
struct WorldData;
}

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  /// A plain field so scene files can reference a body; read at every step.
  Ref<Rigidbody> connectedBody;
  void SetConnectedBody(Rigidbody* body) { connectedBody = Ref<Rigidbody>(body); }

  /// Anchor in the own object's local frame (scaled with it).
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(Vector3 a);
  /// Anchor in the connected object's local frame (world space without a connected body). While
  /// autoConfigureConnectedAnchor is on it is computed from `anchor` when the joint is built.
  Vector3 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector3 a);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  /// The joint's primary axis in the own object's local frame.
  Vector3 axis() const { return axis_; }
  void SetAxis(Vector3 a);

  /// Newtons and newton-metres; infinite by default. Exceeded, the joint is removed at that step and
  /// OnJointBreak(breakForce) is sent once to the components on its object.
  float breakForce() const { return breakForce_; }
  void SetBreakForce(float f);
  float breakTorque() const { return breakTorque_; }
  void SetBreakTorque(float t);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);
  bool enablePreprocessing() const { return enablePreprocessing_; }
  void SetEnablePreprocessing(bool on);
  /// How many of the world's solver iterations of a step work on this joint; 0: all of them. A joint
  /// that may give a little (a limb following a pose) can take fewer and leave the step cheaper.
  int solverIterations() const { return solverIterations_; }
  void SetSolverIterations(int n);

  /// Force and torque the joint applied to the own body in the last step.
  Vector3 currentForce() const;
  Vector3 currentTorque() const;
  bool isBroken() const { return broken_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformScaleChanged() override;

  detail::JointData* data() const { return data_.get(); }

 protected:
  /// A setting the constraint reads changed: wake the bodies; the rows follow when next read.
  void SettingsChanged();
  /// A setting that shapes the constraint changed: build it again at the next step.
  void Rebuild();

 private:
  friend class PhysicsWorld;
  friend struct detail::WorldData;
  friend class detail::LazyJointRows;
  /// The constraint's rows from this joint's settings; without settings of its own a joint holds
  /// every axis.
  virtual void WriteRows(detail::JointRows& rows) const;

  Vector3 anchor_{};
  Vector3 connectedAnchor_{};
  Vector3 axis_{1, 0, 0};
  bool autoConfigureConnectedAnchor_ = true;
  float breakForce_ = Mathf::Infinity;
  float breakTorque_ = Mathf::Infinity;
  bool enableCollision_ = false;
  bool enablePreprocessing_ = true;
  int solverIterations_ = 0;
  bool broken_ = false;
  std::unique_ptr<detail::JointData> data_;
};

}  // namespace engine
