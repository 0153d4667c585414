#pragma once
// One rotational degree of freedom about `axis` through `anchor`.

#include "engine/physics/joint.hpp"

namespace engine {

class HingeJoint : public Joint {
 public:
  /// The spring acts only while useSpring is on.
  bool useSpring() const { return useSpring_; }
  void SetUseSpring(bool on);
  JointSpring spring() const { return spring_; }
  void SetSpring(JointSpring s);

  /// The limits act only while useLimits is on. Setting them changes nothing else of the joint.
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointLimits limits() const { return limits_; }
  void SetLimits(JointLimits l);
  /// Changes the range only, keeping bounciness and the other limit settings.
  void SetLimitRange(float minDegrees, float maxDegrees);

  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor motor() const { return motor_; }
  void SetMotor(JointMotor m);

  /// Rotation of the own body relative to the connected one about the axis, degrees in
  /// (-180, 180], 0 at creation.
  float angle() const;
  /// Degrees per second.
  float velocity() const;

 private:
  void WriteRows(detail::JointRows& rows) const override;

  bool useSpring_ = false;
  JointSpring spring_{};
  bool useLimits_ = false;
  JointLimits limits_{};
  bool useMotor_ = false;
  JointMotor motor_{};
};

}  // namespace engine
