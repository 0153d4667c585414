// Springs and drives are implicit: stable at every stiffness, and their static deflection under a known
// gravity load matches torque = k × angle error. Settings changed while the game runs reach the joint.

#include <cmath>
#include <string>

#include "physics_fixture.hpp"

namespace engine::testing {
namespace {

enum class Kind { Hinge, Twist, Swing };
const char* Name(Kind k) { return k == Kind::Hinge ? "hinge" : (k == Kind::Twist ? "drive twist" : "drive swing"); }

constexpr float kHalf = 0.5f;  // the bar's centre of mass is this far from the joint

/// A bar along +X hinged to the world at its left end; rotations about world Z are the measured angle.
class DriveRig {
 public:
  DriveRig(PhysicsTest& t, World& w, Kind kind, float mass, bool gravity) : kind_(kind) {
    (void)w;
    bar = t.Box("bar", {kHalf, 2, 0}, {2 * kHalf, 0.1f, 0.1f}, mass);
    bar->SetUseGravity(gravity);
    bar->SetAngularDrag(0);
    if (kind == Kind::Hinge) {
      hinge = bar->gameObject().AddComponent<HingeJoint>();
      hinge->SetAxis({0, 0, 1});
      hinge->SetAnchor({-kHalf, 0, 0});
    } else {
      drive = bar->gameObject().AddComponent<ConfigurableJoint>();
      drive->SetAnchor({-kHalf, 0, 0});
      drive->SetXMotion(ConfigurableJointMotion::Locked);
      drive->SetYMotion(ConfigurableJointMotion::Locked);
      drive->SetZMotion(ConfigurableJointMotion::Locked);
      if (kind == Kind::Twist) {  // twist axis = world Z
        drive->SetAxis({0, 0, 1});
        drive->SetAngularYMotion(ConfigurableJointMotion::Locked);
        drive->SetAngularZMotion(ConfigurableJointMotion::Locked);
      } else {  // axis along the bar; the swing about the joint's Z = world Z carries the load
        drive->SetAxis({1, 0, 0});
        drive->SetSecondaryAxis({0, 1, 0});
        drive->SetAngularXMotion(ConfigurableJointMotion::Locked);
      }
    }
  }

  /// Stiffness, damping, target (degrees about world Z) and the drive's maximum force.
  void SetDrive(float k, float d, float targetDegrees, float maxForce = Mathf::Infinity) {
    if (hinge) {
      hinge->SetSpring(JointSpring{k, d, targetDegrees});
      hinge->SetUseSpring(true);
      return;
    }
    JointDrive jd{k, d, maxForce};
    if (kind_ == Kind::Twist) {
      drive->SetAngularXDrive(jd);
      drive->SetTargetRotation(Quaternion::AngleAxis(targetDegrees, {1, 0, 0}));
    } else {
      drive->SetAngularYZDrive(jd);
      drive->SetTargetRotation(Quaternion::AngleAxis(targetDegrees, {0, 0, 1}));
    }
  }

  /// Signed angle of the bar about world Z, radians.
  float Angle() const {
    Vector3 dir = bar->transform().right();
    return std::atan2(dir.y, dir.x);
  }

  Rigidbody* bar = nullptr;
  HingeJoint* hinge = nullptr;
  ConfigurableJoint* drive = nullptr;

 private:
  Kind kind_;
};

struct DeflectionCase {
  Kind kind;
  float k;
  bool loaded;
};

class JointDriveTest : public PhysicsTest, public ::testing::WithParamInterface<DeflectionCase> {};

TEST_P(JointDriveTest, SettlesWhereSpringTorqueBalancesTheLoad) {
  const DeflectionCase c = GetParam();
  // Loads are chosen so the expected deflection is about 10 degrees; unloaded bars hold a 20 degree
  // target.
  const float g = 9.81f;
  const float mass = c.loaded ? c.k * 0.1745f / (0.985f * g * kHalf) : 1.0f;
  const float inertia = mass * (2 * kHalf) * (2 * kHalf) / 3.0f;
  const float damping = 2.0f * std::sqrt(c.k * inertia);
  const float target = c.loaded ? 0.0f : 20.0f;
  DriveRig rig(*this, world, c.kind, mass, c.loaded);
  rig.SetDrive(c.k, damping, target);
  float worst = 0;
  for (int i = 0; i < 500; ++i) {  // 10 s
    Step();
    worst = std::max(worst, rig.bar->transform().position().magnitude() + rig.bar->angularVelocity().magnitude());
    ASSERT_TRUE(std::isfinite(worst)) << "step " << i;
  }
  EXPECT_LT(worst, 50.0f) << "the bar flew off";
  float angle = rig.Angle();
  if (c.loaded) {
    float expected = -mass * g * kHalf * std::cos(angle) / c.k;
    EXPECT_NEAR(angle, expected, 0.1f * std::fabs(expected)) << Name(c.kind) << " k=" << c.k;
  } else {
    EXPECT_NEAR(angle * Mathf::Rad2Deg, target, 0.5f) << Name(c.kind) << " k=" << c.k;
  }
}

std::vector<DeflectionCase> AllCases() {
  std::vector<DeflectionCase> cases;
  for (Kind kind : {Kind::Hinge, Kind::Twist, Kind::Swing})
    for (float k : {1.0f, 400.0f, 2000.0f, 500000.0f, 5000000.0f})
      for (bool loaded : {true, false}) cases.push_back({kind, k, loaded});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Stiffness, JointDriveTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<DeflectionCase>& info) {
                           std::string n = Name(info.param.kind);
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n + "_k" + std::to_string(static_cast<long>(info.param.k)) +
                                  (info.param.loaded ? "_loaded" : "_free");
                         });

/// Gravity's torque about the joint for a bar of `mass` at angle 0: m·g·r.
float LoadTorque(float mass) { return mass * 9.81f * kHalf; }

TEST_F(PhysicsTest, UndampedStiffDrivesStayBounded) {
  // A 5 kg bar on a hinge at k = 500,000 and 5,000,000 with no damper at all: an explicit spring
  // swings through half a turn here, the implicit one barely moves.
  for (Kind kind : {Kind::Hinge, Kind::Twist, Kind::Swing})
    for (float k : {500000.0f, 5000000.0f}) {
      DriveRig rig(*this, world, kind, 5.0f, true);
      rig.SetDrive(k, 0.0f, 0.0f);
      float worst = 0;
      for (int i = 0; i < 500; ++i) {
        Step();
        worst = std::max(worst, std::fabs(rig.Angle()));
      }
      EXPECT_LT(worst * Mathf::Rad2Deg, 1.0f) << Name(kind) << " k=" << k;
      rig.bar->gameObject().SetActive(false);
    }
}

struct FreedomCase {
  const char* what;
  Kind kind;
  bool useSpring;
  float maxForce;
  bool expectHangs;  // falls to hang below the joint
};

class DriveFreedomTest : public PhysicsTest, public ::testing::WithParamInterface<FreedomCase> {};

TEST_P(DriveFreedomTest, TorqueOnlyWhenTheDriveMayApplyIt) {
  const FreedomCase c = GetParam();
  const float k = 2000.0f, mass = 20.0f;
  DriveRig rig(*this, world, c.kind, mass, true);
  rig.SetDrive(k, 50.0f, 0.0f, c.maxForce);
  if (rig.hinge) rig.hinge->SetUseSpring(c.useSpring);
  rig.bar->SetAngularDrag(2.0f);  // a clamped drive stops damping; let the air settle the bar
  Step(500);
  float angle = rig.Angle() * Mathf::Rad2Deg;
  if (c.expectHangs) {
    EXPECT_LT(angle, -60.0f) << c.what;
  } else {
    // Clamped to maxForce: the drive gives way until the load's torque (cos θ · m·g·r) drops to it.
    float expected = c.maxForce >= LoadTorque(mass)
                         ? -LoadTorque(mass) / k * Mathf::Rad2Deg
                         : -std::acos(c.maxForce / LoadTorque(mass)) * Mathf::Rad2Deg;
    EXPECT_NEAR(angle, expected, std::max(1.0f, 0.1f * std::fabs(expected))) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveFreedomTest,
    ::testing::Values(FreedomCase{"hinge with use-spring off", Kind::Hinge, false, Mathf::Infinity, true},
                      FreedomCase{"hinge with use-spring on", Kind::Hinge, true, Mathf::Infinity, false},
                      FreedomCase{"twist drive with maximum force 0", Kind::Twist, true, 0.0f, true},
                      FreedomCase{"swing drive with maximum force 0", Kind::Swing, true, 0.0f, true},
                      FreedomCase{"twist drive clamped to half the load", Kind::Twist, true, 49.05f, false},
                      FreedomCase{"swing drive with infinite force", Kind::Swing, true, Mathf::Infinity, false}),
    [](const ::testing::TestParamInfo<FreedomCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(PhysicsTest, HingeLimitsHoldTenTimesTheLoad) {
  // The load that would deflect a k = 2000 spring by 10 degrees, times ten, with the spring off.
  const float mass = 10 * 2000.0f * 0.1745f / (0.985f * 9.81f * kHalf);
  DriveRig rig(*this, world, Kind::Hinge, mass, true);
  rig.hinge->SetLimits(JointLimits{-5.0f, 5.0f, 0.3f, 0.2f, 0.0f});
  rig.hinge->SetUseLimits(true);
  Step(250);
  EXPECT_NEAR(rig.Angle() * Mathf::Rad2Deg, -5.0f, 0.5f);
  EXPECT_NEAR(rig.hinge->angle(), -5.0f, 0.5f) << "the joint reads the same angle";
  // Setting the range again keeps the rest of the limit settings.
  rig.hinge->SetLimitRange(-10.0f, 10.0f);
  EXPECT_FLOAT_EQ(rig.hinge->limits().bounciness, 0.3f);
  EXPECT_TRUE(rig.hinge->useLimits());
  Step(250);
  EXPECT_NEAR(rig.Angle() * Mathf::Rad2Deg, -10.0f, 0.5f);
}

TEST_F(PhysicsTest, LimitedLinearMotionWithLimitZeroKeepsTheAnchorsTogether) {
  DriveRig rig(*this, world, Kind::Twist, 50.0f, true);
  for (int axis = 0; axis < 3; ++axis) rig.drive->SetMotion(axis, ConfigurableJointMotion::Limited);
  rig.drive->SetLinearLimit(SoftJointLimit{0.0f, 0.0f, 0.0f});
  rig.bar->SetVelocity({0, -3, 0});
  float worst = 0;
  for (int i = 0; i < 250; ++i) {
    Step();
    Vector3 anchor = rig.bar->transform().TransformPoint({-kHalf, 0, 0});
    worst = std::max(worst, Vector3::Distance(anchor, {0, 2, 0}));
  }
  EXPECT_LT(worst, 0.02f);
  // A limit of 0.3 m lets the bar drop that far and no further.
  rig.drive->SetLinearLimit(SoftJointLimit{0.3f, 0.0f, 0.0f});
  Step(250);
  Vector3 anchor = rig.bar->transform().TransformPoint({-kHalf, 0, 0});
  EXPECT_NEAR(Vector3::Distance(anchor, {0, 2, 0}), 0.3f, 0.02f);
}

// A change must reach a joint the solver is not reading when it is made: one whose bodies sleep (the
// change itself wakes them, or the joint would never be solved again) and one disabled at the time.
TEST_F(PhysicsTest, AChangeReachesAJointThatSleepsOrIsDisabled) {
  for (Kind kind : {Kind::Hinge, Kind::Twist, Kind::Swing})
    for (bool disabled : {false, true}) {
      const char* when = disabled ? "disabled" : "asleep";
      DriveRig rig(*this, world, kind, 1.0f, false);
      rig.SetDrive(400.0f, 25.0f, 0.0f);
      Step(10);
      Joint* joint = rig.hinge ? static_cast<Joint*>(rig.hinge) : rig.drive;
      if (disabled) {
        joint->SetEnabled(false);
      } else {
        rig.bar->Sleep();
        ASSERT_TRUE(rig.bar->IsSleeping());
      }
      rig.SetDrive(400.0f, 25.0f, 40.0f);
      if (disabled)
        joint->SetEnabled(true);
      else
        EXPECT_FALSE(rig.bar->IsSleeping()) << Name(kind) << ": woken by the change, before any step";
      Step(250);
      EXPECT_NEAR(rig.Angle() * Mathf::Rad2Deg, 40.0f, 0.5f) << Name(kind) << " " << when;
      rig.bar->gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace engine::testing
