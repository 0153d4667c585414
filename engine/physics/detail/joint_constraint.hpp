#pragma once
// Our own Bullet constraint behind every joint. Each row is either hard (Bullet's usual error
// reduction), soft (an implicit spring: its error reduction and constraint force mixing come from the
// stiffness, the damping and the step, so it is stable at any stiffness and its static deflection is
// load / k), or a velocity target (the hinge motor). Impulses of drives are clamped to force × step.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/physics_data.hpp"

namespace engine::detail {

/// Rotation vector (axis × angle in radians) of a quaternion, the short way round.
btVector3 RotationVector(const btQuaternion& q);
/// Twist angle about X in (-pi, pi] and the swing's rotation vector (its X part is zero).
void TwistSwing(const btQuaternion& q, float& twist, btVector3& swing);

class JointConstraint : public btTypedConstraint {
 public:
  JointConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB,
                  LazyJointRows& rows);

  void SetFrames(const btTransform& frameA, const btTransform& frameB);
  const btTransform& frameA() const { return frameA_; }
  const btTransform& frameB() const { return frameB_; }

  /// Rotation of A's joint frame relative to B's.
  btQuaternion RelativeRotation() const;
  float TwistAngle() const;
  float TwistVelocity() const;
  btVector3 AnchorA() const { return m_rbA.getCenterOfMassTransform() * frameA_.getOrigin(); }
  btVector3 AnchorB() const { return m_rbB.getCenterOfMassTransform() * frameB_.getOrigin(); }

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

 private:
  enum class Kind : uint8_t { Hard, Soft, Velocity };
  struct Row {
    btVector3 linA, angA, linB, angB;
    float error;      // position error, or the target velocity
    float k, d;       // soft rows
    float lo, hi;     // impulse bounds as forces (scaled by the step later); infinite when open
    Kind kind;
  };
  static constexpr int kMaxRows = 16;

  void PlanRows();
  void AddLinear(const btVector3& n, float error, Kind kind, float k, float d, float lo, float hi);
  void AddAngular(const btVector3& n, float error, Kind kind, float k, float d, float lo, float hi);
  void PlanLinear(const JointRows& r);
  void PlanAngular(const JointRows& r);
  void PlanHeldAxes(const JointRows& r, const btQuaternion& rel);
  void PlanDrives(const JointRows& r, const btQuaternion& rel, bool twistDrive, bool swingDrive);
  void PlanLimit(const btVector3& axis, float value, float low, float high, float k, float d);

  btTransform frameA_, frameB_;
  btQuaternion frameRotationA_, frameRotationB_;  // of the frames, converted once when they are set
  LazyJointRows& rows_;
  Row plan_[kMaxRows];
  int count_ = 0;
  // Geometry of the current step.
  btVector3 pA_, pB_, rA_, rB_;
  btQuaternion qA_, qB_;
  btVector3 axes_[3];  // the connected frame's axes in the world
};

}  // namespace engine::detail
