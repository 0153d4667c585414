#pragma once
// The drive joint: each linear and angular axis of the joint frame locked, limited or free, angular
// drives that pull towards a target rotation, and soft linear limits.
//
// Joint frame: X = axis, Y = secondaryAxis (made orthogonal), Z = X × Y, all in the own object's
// local frame. Angular X is the twist about X; Y and Z are the swing. Limits on X are
// [lowAngularXLimit, highAngularXLimit]; on Y and Z ±angularYLimit, ±angularZLimit (degrees).
//
// targetRotation is the wanted rotation of the own body relative to the connected body, in the joint
// frame, measured from the pose at creation: identity holds the creation pose, and
// AngleAxis(θ, X) asks for the same pose as a hinge on the same axis with targetPosition θ.
// With swapBodies the roles are exchanged: the connected body is driven relative to the own one.

#include "engine/physics/joint.hpp"

namespace engine {

class ConfigurableJoint : public Joint {
 public:
  ConfigurableJoint();

  Vector3 secondaryAxis() const { return secondaryAxis_; }
  void SetSecondaryAxis(Vector3 a);

  ConfigurableJointMotion xMotion() const { return motion_[0]; }
  ConfigurableJointMotion yMotion() const { return motion_[1]; }
  ConfigurableJointMotion zMotion() const { return motion_[2]; }
  ConfigurableJointMotion angularXMotion() const { return motion_[3]; }
  ConfigurableJointMotion angularYMotion() const { return motion_[4]; }
  ConfigurableJointMotion angularZMotion() const { return motion_[5]; }
  void SetXMotion(ConfigurableJointMotion m) { SetMotion(0, m); }
  void SetYMotion(ConfigurableJointMotion m) { SetMotion(1, m); }
  void SetZMotion(ConfigurableJointMotion m) { SetMotion(2, m); }
  void SetAngularXMotion(ConfigurableJointMotion m) { SetMotion(3, m); }
  void SetAngularYMotion(ConfigurableJointMotion m) { SetMotion(4, m); }
  void SetAngularZMotion(ConfigurableJointMotion m) { SetMotion(5, m); }
  /// 0..2 linear X, Y, Z; 3..5 angular X, Y, Z.
  ConfigurableJointMotion motion(int axisIndex) const { return motion_[axisIndex]; }
  void SetMotion(int axisIndex, ConfigurableJointMotion m);

  /// Distance the anchors may part along the limited linear axes (metres); 0 keeps them together.
  SoftJointLimit linearLimit() const { return linearLimit_; }
  void SetLinearLimit(SoftJointLimit l);
  SoftJointLimitSpring linearLimitSpring() const { return linearLimitSpring_; }
  void SetLinearLimitSpring(SoftJointLimitSpring s);

  SoftJointLimit lowAngularXLimit() const { return lowAngularXLimit_; }
  void SetLowAngularXLimit(SoftJointLimit l);
  SoftJointLimit highAngularXLimit() const { return highAngularXLimit_; }
  void SetHighAngularXLimit(SoftJointLimit l);
  SoftJointLimit angularYLimit() const { return angularYLimit_; }
  void SetAngularYLimit(SoftJointLimit l);
  SoftJointLimit angularZLimit() const { return angularZLimit_; }
  void SetAngularZLimit(SoftJointLimit l);
  SoftJointLimitSpring angularXLimitSpring() const { return angularXLimitSpring_; }
  void SetAngularXLimitSpring(SoftJointLimitSpring s);
  SoftJointLimitSpring angularYZLimitSpring() const { return angularYZLimitSpring_; }
  void SetAngularYZLimitSpring(SoftJointLimitSpring s);

  /// Twist drive (about X) and swing drive (about Y and Z).
  JointDrive angularXDrive() const { return angularXDrive_; }
  void SetAngularXDrive(JointDrive d);
  JointDrive angularYZDrive() const { return angularYZDrive_; }
  void SetAngularYZDrive(JointDrive d);
  Quaternion targetRotation() const { return targetRotation_; }
  void SetTargetRotation(Quaternion q);

  bool swapBodies() const { return swapBodies_; }
  void SetSwapBodies(bool on);

  /// Current rotation of the own body relative to the connected one in the joint frame (identity at
  /// creation).
  Quaternion currentRotation() const;

 private:
  void WriteRows(detail::JointRows& rows) const override;

  Vector3 secondaryAxis_{0, 1, 0};
  ConfigurableJointMotion motion_[6]{};
  SoftJointLimit linearLimit_{};
  SoftJointLimitSpring linearLimitSpring_{};
  SoftJointLimit lowAngularXLimit_{};
  SoftJointLimit highAngularXLimit_{};
  SoftJointLimit angularYLimit_{};
  SoftJointLimit angularZLimit_{};
  SoftJointLimitSpring angularXLimitSpring_{};
  SoftJointLimitSpring angularYZLimitSpring_{};
  JointDrive angularXDrive_{0, 0, Mathf::Infinity};
  JointDrive angularYZDrive_{0, 0, Mathf::Infinity};
  Quaternion targetRotation_{};
  bool swapBodies_ = false;
};

}  // namespace engine
