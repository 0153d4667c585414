/*
 * Turns a joint's settings and the poses of its two bodies into rows for Bullet's constraint
 * solver. getInfo1 plans the rows into plan_ and reports their count, and getInfo2 copies that
 * plan into the solver's arrays, so it must follow getInfo1 within the same step. Errors are
 * measured as body A relative to body B, in B's joint frame, or in the target's frame for drives.
 * A positive error therefore calls for a negative impulse along the row's axis.
 */
#include "engine/physics/detail/joint_constraint.hpp"

#include <cmath>

namespace engine::detail {

namespace {
// Marks a bound as unlimited; getInfo2 compares against this exact value so that it is not scaled
// by the step.
constexpr float kOpen = SIMD_INFINITY;
constexpr float kPi = SIMD_PI;

float WrapAngle(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a <= -kPi) a += 2 * kPi;
  return a;
}
// q and -q are the same rotation; the one with w >= 0 describes it with an angle of at most pi.
btQuaternion ShortWay(const btQuaternion& q) { return q.getW() < 0 ? -q : q; }

/// The twist about X of q (q.w >= 0), normalised; false when q is a half-turn swing, whose twist is
/// undefined.
bool TwistPart(const btQuaternion& q, btQuaternion& t) {
  float tx = q.getX(), tw = q.getW();
  float n = std::sqrt(tx * tx + tw * tw);
  // Both parts vanish only for a half turn about an axis perpendicular to X, and dividing by n
  // would then blow up.
  if (n < 1e-7f) return false;
  t = btQuaternion(tx / n, 0, 0, tw / n);
  return true;
}
/// Whether any rotation axis is locked or limited.
bool HoldsRotation(const JointRows& r) {
  return r.angular[0] != JointRows::Free || r.angular[1] != JointRows::Free || r.angular[2] != JointRows::Free;
}
float TwistAngleOf(const btQuaternion& t) { return WrapAngle(2.0f * std::atan2(t.getX(), t.getW())); }
btVector3 SwingOf(const btQuaternion& q, const btQuaternion& t) {
  // q is the swing times the twist, so multiplying by the inverse twist leaves the swing. Its X
  // part is zero but for rounding, which the next line removes.
  btVector3 swing = RotationVector(q * t.inverse());
  swing.setX(0);
  return swing;
}
}  // namespace

btVector3 RotationVector(const btQuaternion& qIn) {
  btQuaternion q = ShortWay(qIn);
  btVector3 v(q.getX(), q.getY(), q.getZ());
  float s = v.length();
  // For tiny angles sin(angle / 2) is about angle / 2, so doubling the vector part is accurate and
  // avoids dividing by zero.
  if (s < 1e-7f) return v * 2.0f;
  // A quarter turn about Z has z = w = 0.7071, so s is 0.7071, the angle 1.5708 and the result (0,
  // 0, 1.5708).
  float angle = 2.0f * std::atan2(s, q.getW());
  return v * (angle / s);
}

void TwistSwing(const btQuaternion& qIn, float& twist, btVector3& swing) {
  btQuaternion q = ShortWay(qIn);
  btQuaternion t;
  if (!TwistPart(q, t)) {  // call the undefined twist zero
    twist = 0;
    swing = RotationVector(q);
    return;
  }
  twist = TwistAngleOf(t);
  swing = SwingOf(q, t);
}

// The rows are held by reference and read again at each planning, so they must outlive the
// solving, and a changed setting needs no new constraint.
JointConstraint::JointConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                 const btTransform& frameB, LazyJointRows& rows)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, a, b), rows_(rows) {
  SetFrames(frameA, frameB);
}

void JointConstraint::SetFrames(const btTransform& frameA, const btTransform& frameB) {
  frameA_ = frameA;
  frameB_ = frameB;
  frameRotationA_ = frameA_.getRotation();
  frameRotationB_ = frameB_.getRotation();
}

btQuaternion JointConstraint::RelativeRotation() const {
  btQuaternion qa = m_rbA.getCenterOfMassTransform().getRotation() * frameRotationA_;
  btQuaternion qb = m_rbB.getCenterOfMassTransform().getRotation() * frameRotationB_;
  return qb.inverse() * qa;
}

float JointConstraint::TwistAngle() const {
  float twist;
  btVector3 swing;
  TwistSwing(RelativeRotation(), twist, swing);
  return twist;
}

float JointConstraint::TwistVelocity() const {
  btQuaternion qb = m_rbB.getCenterOfMassTransform().getRotation() * frameRotationB_;
  btVector3 axis = quatRotate(qb, btVector3(1, 0, 0));
  // Positive when A turns about B's X axis faster than B does, the direction in which TwistAngle
  // grows.
  return (m_rbA.getAngularVelocity() - m_rbB.getAngularVelocity()).dot(axis);
}

inline void JointConstraint::AddLinear(const btVector3& n, float error, Kind kind, float k, float d, float lo,
                                       float hi) {
  if (count_ >= kMaxRows) return;
  // The row measures the speed of anchor A relative to anchor B along n. The cross products carry
  // the share of each body's spin, as n·(w × r) equals w·(r × n).
  plan_[count_++] = Row{n, rA_.cross(n), -n, -rB_.cross(n), error, k, d, lo, hi, kind};
}

inline void JointConstraint::AddAngular(const btVector3& n, float error, Kind kind, float k, float d, float lo,
                                        float hi) {
  // A plan holds at most ten rows (three linear, three held axes, three drives and one motor), so
  // this bound is not reached.
  if (count_ >= kMaxRows) return;
  btVector3 zero(0, 0, 0);
  plan_[count_++] = Row{zero, n, zero, -n, error, k, d, lo, hi, kind};
}

void JointConstraint::getInfo1(btConstraintInfo1* info) {
  PlanRows();
  info->m_numConstraintRows = count_;
  info->nub = 0;
}

void JointConstraint::PlanRows() {
  // get() rewrites the rows first if a setter marked them stale.
  const JointRows& r = rows_.get();
  count_ = 0;
  const btTransform& ta = m_rbA.getCenterOfMassTransform();
  const btTransform& tb = m_rbB.getCenterOfMassTransform();
  pA_ = ta * frameA_.getOrigin();
  pB_ = tb * frameB_.getOrigin();
  rA_ = pA_ - ta.getOrigin();
  rB_ = pB_ - tb.getOrigin();
  qA_ = ta.getRotation() * frameRotationA_;
  qB_ = tb.getRotation() * frameRotationB_;
  // A distance joint with free rotation is the only kind that never works along the frame's axes.
  if (!r.distance || HoldsRotation(r) || r.motor) {
    // Drives work out their own axes from the target, so a distance joint that has only drives can
    // do without these.
    axes_[0] = quatRotate(qB_, btVector3(1, 0, 0));
    axes_[1] = quatRotate(qB_, btVector3(0, 1, 0));
    axes_[2] = quatRotate(qB_, btVector3(0, 0, 1));
  }
  PlanLinear(r);
  PlanAngular(r);
}

void JointConstraint::PlanLinear(const JointRows& r) {
  btVector3 d = pA_ - pB_;
  if (r.distance) {
    float len = d.length();
    // Anchors that coincide give no direction to push along, so no row is made, even below the
    // minimum distance.
    if (len < 1e-6f || (r.distanceK <= 0 && r.distanceD <= 0)) return;
    btVector3 u = d / len;
    // With a maximum of 2 and a length of 2.5 the error is 0.5, and the upper bound of 0 lets the
    // row only pull the anchors together. Below the minimum the bounds are mirrored, so it only
    // pushes apart.
    if (len > r.maxDistance) AddLinear(u, len - r.maxDistance, Kind::Soft, r.distanceK, r.distanceD, -kOpen, 0);
    else if (len < r.minDistance) AddLinear(u, len - r.minDistance, Kind::Soft, r.distanceK, r.distanceD, 0, kOpen);
    return;
  }
  bool softLimit = r.linearSpring > 0;
  // A limit this small is treated as a lock, with one two-sided row per axis, because the
  // direction of a tiny offset is unreliable.
  bool limitIsZero = r.linearLimit < 1e-5f;
  btVector3 limited(0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    float e = d.dot(axes_[i]);
    if (r.linear[i] == JointRows::Locked) {
      AddLinear(axes_[i], e, Kind::Hard, 0, 0, -kOpen, kOpen);
    } else if (r.linear[i] == JointRows::Limited) {
      if (limitIsZero)
        AddLinear(axes_[i], e, softLimit ? Kind::Soft : Kind::Hard, r.linearSpring, r.linearDamper, -kOpen, kOpen);
      else
        limited += axes_[i] * e;
    }
  }
  // The limited axes share one radial limit. With a limit of 1, offsets of 0.9 and 0.8 give a
  // length of 1.204 and so an error of 0.204, though each alone is within the limit.
  float len = limited.length();
  if (!limitIsZero && len > r.linearLimit)
    AddLinear(limited / len, len - r.linearLimit, softLimit ? Kind::Soft : Kind::Hard, r.linearSpring,
              r.linearDamper, -kOpen, 0);
}

void JointConstraint::PlanLimit(const btVector3& axis, float value, float low, float high, float k, float d) {
  Kind kind = k > 0 ? Kind::Soft : Kind::Hard;
  // A range with practically no width becomes a two-sided row about its middle. Otherwise a row
  // exists only while the value is out of range, and it can only push back inwards.
  if (high - low < 1e-5f) {
    AddAngular(axis, value - 0.5f * (low + high), kind, k, d, -kOpen, kOpen);
  } else if (value < low) {
    AddAngular(axis, value - low, kind, k, d, 0, kOpen);
  } else if (value > high) {
    AddAngular(axis, value - high, kind, k, d, -kOpen, 0);
  }
}

void JointConstraint::PlanAngular(const JointRows& r) {
  bool held = HoldsRotation(r);
  // A drive needs a positive force limit as well as stiffness or damping, and a locked twist axis
  // gets none, so it does not work against the lock.
  bool twistDrive = r.angular[0] != JointRows::Locked && r.twistMax > 0 && (r.twistK > 0 || r.twistD > 0);
  bool swingDrive = r.swingMax > 0 && (r.swingK > 0 || r.swingD > 0);
  if (held || twistDrive || swingDrive) {
    btQuaternion rel = qB_.inverse() * qA_;
    if (held) PlanHeldAxes(r, rel);
    if (twistDrive || swingDrive) PlanDrives(r, rel, twistDrive, swingDrive);
  }
  if (r.motor && r.motorForce > 0 && r.angular[0] != JointRows::Locked)
    AddAngular(axes_[0], r.motorVelocity, Kind::Velocity, 0, 0, -r.motorForce, r.motorForce);
}

// Locks and limits, measured as the twist about X and the swing about Y and Z; each is only worked
// out when an axis that needs it is held.
void JointConstraint::PlanHeldAxes(const JointRows& r, const btQuaternion& rel) {
  bool needTwist = r.angular[0] != JointRows::Free;
  bool needSwing = r.angular[1] != JointRows::Free || r.angular[2] != JointRows::Free;
  btQuaternion q = ShortWay(rel);
  btQuaternion t;
  float twist = 0;
  btVector3 swing(0, 0, 0);
  if (TwistPart(q, t)) {
    if (needTwist) twist = TwistAngleOf(t);
    if (needSwing) swing = SwingOf(q, t);
  } else if (needSwing) {  // a half-turn swing: its twist is undefined, call it zero
    swing = RotationVector(q);
  }
  float value[3] = {twist, swing.y(), swing.z()};
  for (int i = 0; i < 3; ++i) {
    if (r.angular[i] == JointRows::Locked) {
      AddAngular(axes_[i], value[i], Kind::Hard, 0, 0, -kOpen, kOpen);
    } else if (r.angular[i] == JointRows::Limited) {
      if (i == 0)
        PlanLimit(axes_[0], twist, r.twistLow, r.twistHigh, r.twistLimitSpring, r.twistLimitDamper);
      else
        PlanLimit(axes_[i], value[i], i == 1 ? -r.swingY : -r.swingZ, i == 1 ? r.swingY : r.swingZ,
                  r.swingLimitSpring, r.swingLimitDamper);
    }
  }
}

// The error of a drive: rotation from the target to the current relative pose, in the target's frame,
// whose axes in the world are the connected frame turned by the target.
void JointConstraint::PlanDrives(const JointRows& r, const btQuaternion& rel, bool twistDrive, bool swingDrive) {
  btQuaternion targetWorld = qB_ * r.target;
  // With a target of 30 degrees about X and a current twist of 50, e.x is 20 degrees (0.349 rad),
  // and the drive turns A back by that much.
  btVector3 e = RotationVector(r.target.inverse() * rel);
  if (twistDrive)
    AddAngular(quatRotate(targetWorld, btVector3(1, 0, 0)), e.x(), Kind::Soft, r.twistK, r.twistD, -r.twistMax,
               r.twistMax);
  if (swingDrive) {
    if (r.angular[1] != JointRows::Locked)
      AddAngular(quatRotate(targetWorld, btVector3(0, 1, 0)), e.y(), Kind::Soft, r.swingK, r.swingD, -r.swingMax,
                 r.swingMax);
    if (r.angular[2] != JointRows::Locked)
      AddAngular(quatRotate(targetWorld, btVector3(0, 0, 1)), e.z(), Kind::Soft, r.swingK, r.swingD, -r.swingMax,
                 r.swingMax);
  }
}

void JointConstraint::getInfo2(btConstraintInfo2* info) {
  const float h = 1.0f / info->fps;
  const float invMassA = m_rbA.getInvMass(), invMassB = m_rbB.getInvMass();
  const btMatrix3x3& invIA = m_rbA.getInvInertiaTensorWorld();
  const btMatrix3x3& invIB = m_rbB.getInvInertiaTensorWorld();
  const int skip = info->rowskip;
  for (int j = 0; j < count_; ++j) {
    const Row& row = plan_[j];
    const int o = j * skip;
    for (int c = 0; c < 3; ++c) {
      info->m_J1linearAxis[o + c] = row.linA[c];
      info->m_J1angularAxis[o + c] = row.angA[c];
      info->m_J2linearAxis[o + c] = row.linB[c];
      info->m_J2angularAxis[o + c] = row.angB[c];
    }
    const int r = j * skip;  // constraint error, cfm and limits share the row stride
    // Bounds are planned as forces and the solver clamps impulses: 600 over a step of 1/60 becomes
    // 10.
    info->m_lowerLimit[r] = row.lo == -kOpen ? -kOpen : row.lo * h;
    info->m_upperLimit[r] = row.hi == kOpen ? kOpen : row.hi * h;
    switch (row.kind) {
      case Kind::Hard:
        // Asks for the speed that removes the fraction erp of the error in one step: with erp 0.2,
        // 60 steps a second and an error of 0.01, that is -0.12.
        info->m_constraintError[r] = -info->erp * info->fps * row.error;
        break;
      case Kind::Velocity:
        info->m_constraintError[r] = row.error;
        break;
      case Kind::Soft: {
        // Implicit spring on this row: lambda = -(J·v + k·C / (h·k + d)) / (1/m + 1 / (h·(h·k + d))).
        // Bullet's solver adds cfm·lambda to the row with the row's mass folded in, so the mixing it
        // wants is m / (h·(h·k + d)) where m = 1 / (J·M⁻¹·Jᵀ), computed as the solver does.
        float denom = h * row.k + row.d;
        float sum = invMassA * row.linA.length2() + row.angA.dot(invIA * row.angA) +
                    invMassB * row.linB.length2() + row.angB.dot(invIB * row.angB);
        // Without stiffness and damping, or between two immovable bodies, the divisions below
        // would fail. Zero bounds switch the row off.
        if (denom <= 0 || sum <= SIMD_EPSILON) {
          info->m_constraintError[r] = 0;
          info->m_lowerLimit[r] = info->m_upperLimit[r] = 0;
          break;
        }
        // With k 1000, d 10, a step of 0.01 and an error of 0.1, denom is 20 and the target speed
        // -5; a sum of 1 then gives a cfm of 5.
        info->m_constraintError[r] = -row.k * row.error / denom;
        info->cfm[r] = 1.0f / (sum * h * denom);
        break;
      }
    }
  }
}

}  // namespace engine::detail
