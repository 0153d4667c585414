// The joint components: their settings become the rows of the joint's constraint.

#include <algorithm>
#include <cmath>

#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/detail/joint_constraint.hpp"
#include "engine/physics/detail/world_data.hpp"
#include "engine/physics/fixed_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/spring_joint.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

using detail::FromBt;
using detail::JointRows;
using detail::ToBt;

namespace {
// The joints' plain angle settings are in degrees and the rows' in radians, so such a value is
// multiplied by this on its way into a row.
constexpr float kRad = Mathf::Deg2Rad;
// Turns an infinite maximum force into SIMD_INFINITY, Bullet's very large but finite number, so
// the rows never hold a true infinity here. The sign is lost: minus infinity would also come out
// huge and positive, so callers clamp with max(0, f) first, which gives 0 for it.
float Finite(float f) { return std::isfinite(f) ? f : SIMD_INFINITY; }
// Any value that is neither Locked nor Limited counts as Free.
JointRows::Motion ToRows(ConfigurableJointMotion m) {
  return m == ConfigurableJointMotion::Locked ? JointRows::Locked
                                              : (m == ConfigurableJointMotion::Limited ? JointRows::Limited
                                                                                         : JointRows::Free);
}

}  // namespace

// ---- Joint ----

detail::JointData::JointData(Joint& joint) : owner(&joint), rows(joint) {}

// Refills the rows from the joint's WriteRows and clears the stale mark. Setters only mark the
// rows stale, so several settings changed in a row can share one refill.
void detail::LazyJointRows::Write() {
  joint_.WriteRows(rows_);
  stale_ = false;
}

Joint::Joint() : data_(std::make_unique<detail::JointData>(*this)) {}
// The world knows this joint through its JointData, which dies with data_, so it has to be taken
// out of the world before that.
Joint::~Joint() {
  if (data_->world) data_->world->RemoveJoint(*data_);
}

// The rows a joint has unless its type writes its own: all three angular rows locked, the rest as
// JointRows{} leaves it. Each WriteRows starts from JointRows{} so that nothing survives from
// earlier settings.
void Joint::WriteRows(JointRows& r) const {
  r = JointRows{};
  r.angular[0] = r.angular[1] = r.angular[2] = JointRows::Locked;
}

// A broken joint stays out of the world even when its component is enabled again. The rows are
// marked stale because settings may have changed while it was disabled.
void Joint::OnEnable() {
  if (broken_) return;
  data_->rows.MarkStale();
  world().service<PhysicsWorld>().data().AddJoint(*data_);
}
void Joint::OnDisable() {
  if (data_->world) data_->world->RemoveJoint(*data_);
}
void Joint::OnDestroy() { OnDisable(); }
// A new scale moves only the anchors, so the constraint is kept: anchorsDirty makes
// WorldData::RefreshJointFrames compute the anchor origins again.
void Joint::OnTransformScaleChanged() {
  data_->anchorsDirty = true;
  if (data_->world) data_->world->structureDirty = true;
}

// For settings that live only in the rows: the constraint stays, and its rows are written anew.
// Both bodies are woken, since Bullet does not solve joints between sleeping bodies and a new
// motor or spring would otherwise show no effect.
void Joint::SettingsChanged() {
  data_->rows.MarkStale();
  if (data_->own && data_->own->rb) data_->own->rb->activate(true);
  if (data_->connected && data_->connected->rb) data_->connected->rb->activate(true);
}
// For settings that go into the constraint's frames or into how it is added to the world. The
// dirty mark asks for a new constraint, which WorldData::BuildJoint makes; nothing is built here.
void Joint::Rebuild() {
  data_->rows.MarkStale();
  data_->dirty = true;
  if (data_->world) data_->world->structureDirty = true;
}

void Joint::SetAnchor(Vector3 a) {
  anchor_ = a;
  Rebuild();
}
void Joint::SetConnectedAnchor(Vector3 a) {
  connectedAnchor_ = a;
  Rebuild();
}
void Joint::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigureConnectedAnchor_ = on;
  Rebuild();
}
void Joint::SetAxis(Vector3 a) {
  axis_ = a;
  Rebuild();
}
void Joint::SetSolverIterations(int n) {
  solverIterations_ = std::max(0, n);
  // Bullet reads -1 as "use the world's iteration count". So n = -5 is stored as 0 and passed on
  // as -1, while n = 20 is passed on as 20. A constraint built later gets the stored count in
  // BuildJoint.
  if (data_->constraint) data_->constraint->setOverrideNumSolverIterations(solverIterations_ > 0 ? solverIterations_ : -1);
}
void Joint::SetBreakForce(float f) {
  breakForce_ = f;
  // One finite threshold is enough: force 500 with infinite torque is breakable, both infinite is
  // not. The rebuild matters because BuildJoint attaches the feedback for breakable joints.
  data_->breakable = std::isfinite(breakForce_) || std::isfinite(breakTorque_);
  Rebuild();
}
void Joint::SetBreakTorque(float t) {
  breakTorque_ = t;
  data_->breakable = std::isfinite(breakForce_) || std::isfinite(breakTorque_);
  Rebuild();
}
void Joint::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Rebuild();
}
void Joint::SetEnablePreprocessing(bool on) { enablePreprocessing_ = on; }

// Bullet fills in the feedback only for constraints that have it enabled, so the first call
// switches it on. Unless the joint was breakable and had it already, that call returns what the
// struct held before, and measured values come with a later step. wantsFeedback makes BuildJoint
// attach it again to a new constraint.
Vector3 Joint::currentForce() const {
  if (!data_->wantsFeedback) {
    data_->wantsFeedback = true;
    if (data_->constraint) {
      data_->constraint->setJointFeedback(&data_->feedback);
      data_->constraint->enableFeedback(true);
    }
  }
  return FromBt(data_->feedback.m_appliedForceBodyA);
}
Vector3 Joint::currentTorque() const {
  // Called only for its side effect of enabling the feedback, which carries the torque too.
  currentForce();
  return FromBt(data_->feedback.m_appliedTorqueBodyA);
}

// ---- HingeJoint ----

void HingeJoint::WriteRows(JointRows& r) const {
  // The hinge turns about the X axis of the joint frame, so the other two angular rows are locked
  // and the twist settings carry limits, spring and motor.
  r = JointRows{};
  r.angular[1] = r.angular[2] = JointRows::Locked;
  const JointLimits& l = limits_;
  r.angular[0] = useLimits_ ? JointRows::Limited : JointRows::Free;
  // Limits given in the wrong order are swapped: min 30 and max -30 become -30 to 30 degrees,
  // about -0.52 to 0.52 radians. A low bound above the high one would leave no valid angle.
  r.twistLow = std::min(l.min, l.max) * kRad;
  r.twistHigh = std::max(l.min, l.max) * kRad;
  r.twistBounce = l.bounciness;
  r.twistBounceMinVelocity = l.bounceMinVelocity;
  if (useSpring_) {
    const JointSpring& s = spring_;
    r.twistK = std::max(0.0f, s.spring);
    r.twistD = std::max(0.0f, s.damper);
    r.twistMax = SIMD_INFINITY;
    // The spring's target angle becomes a rotation about the frame's X axis, the form the rows
    // take for every joint type.
    r.target = btQuaternion(btVector3(1, 0, 0), s.targetPosition * kRad);
  }
  if (useMotor_) {
    const JointMotor& m = motor_;
    r.motor = true;
    r.motorVelocity = m.targetVelocity * kRad;
    r.motorForce = Finite(std::max(0.0f, m.force));
  }
}

void HingeJoint::SetUseSpring(bool on) {
  useSpring_ = on;
  SettingsChanged();
}
void HingeJoint::SetSpring(JointSpring s) {
  spring_ = s;
  SettingsChanged();
}
void HingeJoint::SetUseLimits(bool on) {
  useLimits_ = on;
  SettingsChanged();
}
void HingeJoint::SetLimits(JointLimits l) {
  limits_ = l;
  SettingsChanged();
}
// Changes just the two angles; bounciness and its minimum velocity keep their values.
void HingeJoint::SetLimitRange(float lo, float hi) {
  limits_.min = lo;
  limits_.max = hi;
  SettingsChanged();
}
void HingeJoint::SetUseMotor(bool on) {
  useMotor_ = on;
  SettingsChanged();
}
void HingeJoint::SetMotor(JointMotor m) {
  motor_ = m;
  SettingsChanged();
}
// Reads 0 while there is no constraint, for example before the joint has been built.
float HingeJoint::angle() const {
  return data()->constraint ? data()->constraint->TwistAngle() * Mathf::Rad2Deg : 0.0f;
}
float HingeJoint::velocity() const {
  return data()->constraint ? data()->constraint->TwistVelocity() * Mathf::Rad2Deg : 0.0f;
}

// ---- ConfigurableJoint ----

void ConfigurableJoint::WriteRows(JointRows& r) const {
  r = JointRows{};
  // motion_ holds the linear X, Y, Z modes at 0 to 2 and the angular ones at 3 to 5, so i = 1
  // writes linear Y from motion_[1] and angular Y from motion_[4].
  for (int i = 0; i < 3; ++i) {
    r.linear[i] = ToRows(motion_[i]);
    r.angular[i] = ToRows(motion_[i + 3]);
  }
  r.linearLimit = std::max(0.0f, linearLimit_.limit);
  r.linearSpring = std::max(0.0f, linearLimitSpring_.spring);
  r.linearDamper = std::max(0.0f, linearLimitSpring_.damper);
  float lo = lowAngularXLimit_.limit * kRad, hi = highAngularXLimit_.limit * kRad;
  r.twistLow = std::min(lo, hi);
  r.twistHigh = std::max(lo, hi);
  // Twist has separate low and high bounds, but each swing limit is one angle taken to both sides,
  // so its sign is dropped: -40 and 40 both give about 0.70 radians.
  r.swingY = std::fabs(angularYLimit_.limit) * kRad;
  r.swingZ = std::fabs(angularZLimit_.limit) * kRad;
  r.twistLimitSpring = std::max(0.0f, angularXLimitSpring_.spring);
  r.twistLimitDamper = std::max(0.0f, angularXLimitSpring_.damper);
  r.swingLimitSpring = std::max(0.0f, angularYZLimitSpring_.spring);
  r.swingLimitDamper = std::max(0.0f, angularYZLimitSpring_.damper);
  const JointDrive &x = angularXDrive_, &yz = angularYZDrive_;
  r.twistK = std::max(0.0f, x.positionSpring);
  r.twistD = std::max(0.0f, x.positionDamper);
  r.twistMax = Finite(std::max(0.0f, x.maximumForce));
  r.swingK = std::max(0.0f, yz.positionSpring);
  r.swingD = std::max(0.0f, yz.positionDamper);
  r.swingMax = Finite(std::max(0.0f, yz.maximumForce));
  // Normalized first, so a target set with a length other than 1 is still a pure rotation. With
  // swapped bodies the rotation is seen from the other side, hence the inverse.
  btQuaternion target = ToBt(targetRotation_.normalized());
  r.target = swapBodies_ ? target.inverse() : target;
}

ConfigurableJoint::ConfigurableJoint() {
  for (auto& m : motion_) m = ConfigurableJointMotion::Free;
}
void ConfigurableJoint::SetSecondaryAxis(Vector3 a) {
  secondaryAxis_ = a;
  Rebuild();
}
void ConfigurableJoint::SetMotion(int i, ConfigurableJointMotion m) {
  // An index outside 0 to 5 is ignored without marking anything stale.
  if (i < 0 || i > 5) return;
  motion_[i] = m;
  SettingsChanged();
}
void ConfigurableJoint::SetLinearLimit(SoftJointLimit l) {
  linearLimit_ = l;
  SettingsChanged();
}
void ConfigurableJoint::SetLinearLimitSpring(SoftJointLimitSpring s) {
  linearLimitSpring_ = s;
  SettingsChanged();
}
void ConfigurableJoint::SetLowAngularXLimit(SoftJointLimit l) {
  lowAngularXLimit_ = l;
  SettingsChanged();
}
void ConfigurableJoint::SetHighAngularXLimit(SoftJointLimit l) {
  highAngularXLimit_ = l;
  SettingsChanged();
}
void ConfigurableJoint::SetAngularYLimit(SoftJointLimit l) {
  angularYLimit_ = l;
  SettingsChanged();
}
void ConfigurableJoint::SetAngularZLimit(SoftJointLimit l) {
  angularZLimit_ = l;
  SettingsChanged();
}
void ConfigurableJoint::SetAngularXLimitSpring(SoftJointLimitSpring s) {
  angularXLimitSpring_ = s;
  SettingsChanged();
}
void ConfigurableJoint::SetAngularYZLimitSpring(SoftJointLimitSpring s) {
  angularYZLimitSpring_ = s;
  SettingsChanged();
}
void ConfigurableJoint::SetAngularXDrive(JointDrive d) {
  angularXDrive_ = d;
  SettingsChanged();
}
void ConfigurableJoint::SetAngularYZDrive(JointDrive d) {
  angularYZDrive_ = d;
  SettingsChanged();
}
void ConfigurableJoint::SetTargetRotation(Quaternion q) {
  targetRotation_ = q;
  SettingsChanged();
}
void ConfigurableJoint::SetSwapBodies(bool on) {
  swapBodies_ = on;
  SettingsChanged();
}
// Returns identity while no constraint exists.
Quaternion ConfigurableJoint::currentRotation() const {
  return data()->constraint ? FromBt(data()->constraint->RelativeRotation()) : Quaternion::identity();
}

// ---- SpringJoint ----

void SpringJoint::WriteRows(JointRows& r) const {
  r = JointRows{};
  r.angular[0] = r.angular[1] = r.angular[2] = JointRows::Free;
  r.distance = true;
  // The bounds may come in either order: a minimum of 3 and a maximum of 1 give a range of 1 to 3.
  // A negative lower bound becomes 0, as no distance is below that.
  r.minDistance = std::max(0.0f, std::min(minDistance_, maxDistance_));
  r.maxDistance = std::max(minDistance_, maxDistance_);
  r.distanceK = std::max(0.0f, spring_);
  r.distanceD = std::max(0.0f, damper_);
}

void SpringJoint::SetSpring(float k) {
  spring_ = k;
  SettingsChanged();
}
void SpringJoint::SetDamper(float d) {
  damper_ = d;
  SettingsChanged();
}
void SpringJoint::SetMinDistance(float m) {
  minDistance_ = m;
  SettingsChanged();
}
void SpringJoint::SetMaxDistance(float m) {
  maxDistance_ = m;
  SettingsChanged();
}

}  // namespace engine
