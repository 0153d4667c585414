// Scene-file names of every physics component and its settings.

#include "engine/physics/physics.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

namespace {
// What the physics can take from a file; anything outside is a fault of the file, not a NaN later.
const FieldRule kMass = FieldRule::Positive(1e6);             // kg
// Signed, because positions and offsets may lie on either side of the origin.
const FieldRule kLength = FieldRule::Range(-1e5, 1e5);        // positions and offsets, m
// Zero is accepted here, unlike for a radius, so a box side or a distance of 0 passes.
const FieldRule kSize = FieldRule::NotNegative(1e4);          // box sides, heights, distances, m
// Must be above zero: a radius of 0 is refused, 0.01 passes.
const FieldRule kRadius = FieldRule::Positive(1e4);           // m
const FieldRule kDrag = FieldRule::NotNegative(1e4);
// Signed, since velocities carry a direction; the angular limit below is a plain magnitude and has
// to be positive.
const FieldRule kSpeed = FieldRule::Range(-1e4, 1e4);         // m/s, rad/s
const FieldRule kAngularLimit = FieldRule::Positive(1e4);    // rad/s
// Infinity is let through explicitly because it stands for a joint that does not break; the finite
// bound alone would refuse it. Zero is allowed too.
const FieldRule kBreak = FieldRule::NotNegative(1e30).OrInfinity();
// A zero vector has no direction and could not be normalised, so it is refused even though it lies
// within the range.
const FieldRule kAxis = FieldRule::Range(-1e5, 1e5).NotZero();

// Settings shared by the colliders. It is a template because each component has its own builder
// type, while the accessors belong to the base class Collider. A property added here appears on
// the box, sphere, capsule and mesh colliders together.
template <typename T> void ColliderFields(TypeBuilder<T>& t) {
  t.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
  t.Property("center", &Collider::center, &Collider::SetCenter, kLength);
}
// Settings shared by the joints, called first in each joint's registration, so a change here
// reaches the hinge, configurable, spring and fixed joints alike.
template <typename T> void JointFields(TypeBuilder<T>& t) {
  // Bound as a plain field, so unlike the properties below it names no setter of its own.
  t.Field("connectedBody", &Joint::connectedBody);
  t.Property("anchor", &Joint::anchor, &Joint::SetAnchor, kLength);
  t.Property("connectedAnchor", &Joint::connectedAnchor, &Joint::SetConnectedAnchor, kLength);
  t.Property("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor,
             &Joint::SetAutoConfigureConnectedAnchor);
  t.Property("axis", &Joint::axis, &Joint::SetAxis, kAxis);
  t.Property("breakForce", &Joint::breakForce, &Joint::SetBreakForce, kBreak);
  t.Property("breakTorque", &Joint::breakTorque, &Joint::SetBreakTorque, kBreak);
  t.Property("enableCollision", &Joint::enableCollision, &Joint::SetEnableCollision);
  t.Property("enablePreprocessing", &Joint::enablePreprocessing, &Joint::SetEnablePreprocessing);
  // The rule admits 0 up to 255; a negative count or 256 is refused.
  t.Property("solverIterations", &Joint::solverIterations, &Joint::SetSolverIterations, FieldRule::NotNegative(255));
}
// The variable exists for its initialiser alone: the lambda runs during static initialisation and
// registers the enum names as a side effect, and the returned value carries no information.
[[maybe_unused]] const bool enumsRegistered = [] {
  // The strings are the spelling used in scene files, so renaming one breaks files that contain
  // it, while renaming the C++ enumerator does not.
  RegisterEnum<ConfigurableJointMotion>({{"Locked", ConfigurableJointMotion::Locked},
                                         {"Limited", ConfigurableJointMotion::Limited},
                                         {"Free", ConfigurableJointMotion::Free}});
  // Registered as flags, unlike the motion enum above, because several constraints can apply to
  // one body at the same time.
  RegisterFlagEnum<RigidbodyConstraints>({{"None", RigidbodyConstraints::None},
                                      {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                      {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                      {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                      {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                      {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                      {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                      {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                      {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                      {"FreezeAll", RigidbodyConstraints::FreezeAll}});
  return true;
}();
}  // namespace

// Each property pairs a name with a getter and a setter, so loaded values go through the same
// setters that code uses. Numbers also carry a rule; switches and enums have no numeric range to
// check and go without one.
REGISTER_COMPONENT(Rigidbody) {
  // Zero has to be kept out because Bullet treats a body of zero mass as static.
  t.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass, kMass);
  t.Property("maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::SetMaxAngularVelocity, kAngularLimit);
  t.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
  t.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
  t.Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
  t.Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag, kDrag);
  t.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag, kDrag);
  t.Property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::SetCenterOfMass, kLength);
  // Starting velocities can be given in the file; their rule allows negative values.
  t.Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity, kSpeed);
  t.Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity, kSpeed);
}

REGISTER_COMPONENT(BoxCollider) {
  ColliderFields(t);
  // Uses the size rule, so a negative side is refused while a flat box with one side of 0 passes.
  t.Property("size", &BoxCollider::size, &BoxCollider::SetSize, kSize);
}
REGISTER_COMPONENT(SphereCollider) {
  ColliderFields(t);
  t.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius, kRadius);
}
REGISTER_COMPONENT(CapsuleCollider) {
  ColliderFields(t);
  t.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius, kRadius);
  // Radius and height are checked separately, each against its own rule: radius 0.5 with height 0
  // passes, and so does a height smaller than twice the radius.
  t.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight, kSize);
  // Limited to 0 through 2, so a value such as 3 or -1 is reported as a fault of the file.
  t.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection, FieldRule::Range(0, 2));
}
REGISTER_COMPONENT(MeshCollider) {
  ColliderFields(t);
  t.Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex);
  // Vertices follow the same signed rule as positions, so a mesh may extend to both sides of its
  // origin.
  t.Property("vertices", &MeshCollider::vertices, &MeshCollider::SetVertices, kLength);
  // Negative entries are refused; the upper bound is a fixed number that does not depend on how
  // many vertices the mesh has.
  t.Property("triangles", &MeshCollider::triangles, &MeshCollider::SetTriangles, FieldRule::NotNegative(1e8));
}

// The use switches are separate from the settings they belong to, so a file can carry motor values
// while useMotor is false.
REGISTER_COMPONENT(HingeJoint) {
  JointFields(t);
  t.Property("useSpring", &HingeJoint::useSpring, &HingeJoint::SetUseSpring);
  t.Property("spring", &HingeJoint::spring, &HingeJoint::SetSpring);
  t.Property("useLimits", &HingeJoint::useLimits, &HingeJoint::SetUseLimits);
  t.Property("limits", &HingeJoint::limits, &HingeJoint::SetLimits);
  t.Property("useMotor", &HingeJoint::useMotor, &HingeJoint::SetUseMotor);
  t.Property("motor", &HingeJoint::motor, &HingeJoint::SetMotor);
}

REGISTER_COMPONENT(ConfigurableJoint) {
  JointFields(t);
  // Shares the rule of the main axis: it may have any length within the range but not zero.
  t.Property("secondaryAxis", &ConfigurableJoint::secondaryAxis, &ConfigurableJoint::SetSecondaryAxis, kAxis);
  // The six motion settings are read by the names registered above, Locked, Limited or Free, one
  // per axis.
  t.Property("xMotion", &ConfigurableJoint::xMotion, &ConfigurableJoint::SetXMotion);
  t.Property("yMotion", &ConfigurableJoint::yMotion, &ConfigurableJoint::SetYMotion);
  t.Property("zMotion", &ConfigurableJoint::zMotion, &ConfigurableJoint::SetZMotion);
  t.Property("angularXMotion", &ConfigurableJoint::angularXMotion, &ConfigurableJoint::SetAngularXMotion);
  t.Property("angularYMotion", &ConfigurableJoint::angularYMotion, &ConfigurableJoint::SetAngularYMotion);
  t.Property("angularZMotion", &ConfigurableJoint::angularZMotion, &ConfigurableJoint::SetAngularZMotion);
  t.Property("linearLimit", &ConfigurableJoint::linearLimit, &ConfigurableJoint::SetLinearLimit);
  t.Property("linearLimitSpring", &ConfigurableJoint::linearLimitSpring, &ConfigurableJoint::SetLinearLimitSpring);
  // Rotation about x has separate low and high limits, whereas y and z have one limit each.
  t.Property("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit, &ConfigurableJoint::SetLowAngularXLimit);
  t.Property("highAngularXLimit", &ConfigurableJoint::highAngularXLimit, &ConfigurableJoint::SetHighAngularXLimit);
  t.Property("angularYLimit", &ConfigurableJoint::angularYLimit, &ConfigurableJoint::SetAngularYLimit);
  t.Property("angularZLimit", &ConfigurableJoint::angularZLimit, &ConfigurableJoint::SetAngularZLimit);
  t.Property("angularXLimitSpring", &ConfigurableJoint::angularXLimitSpring,
             &ConfigurableJoint::SetAngularXLimitSpring);
  // Y and z share one spring here and one drive below, while x has its own of both.
  t.Property("angularYZLimitSpring", &ConfigurableJoint::angularYZLimitSpring,
             &ConfigurableJoint::SetAngularYZLimitSpring);
  t.Property("angularXDrive", &ConfigurableJoint::angularXDrive, &ConfigurableJoint::SetAngularXDrive);
  t.Property("angularYZDrive", &ConfigurableJoint::angularYZDrive, &ConfigurableJoint::SetAngularYZDrive);
  t.Property("targetRotation", &ConfigurableJoint::targetRotation, &ConfigurableJoint::SetTargetRotation);
  t.Property("swapBodies", &ConfigurableJoint::swapBodies, &ConfigurableJoint::SetSwapBodies);
}

REGISTER_COMPONENT(SpringJoint) {
  JointFields(t);
  t.Property("spring", &SpringJoint::spring, &SpringJoint::SetSpring, kStiffness);
  t.Property("damper", &SpringJoint::damper, &SpringJoint::SetDamper, kStiffness);
  // Both distances may be 0, and each is checked alone: the rule does not compare the minimum with
  // the maximum.
  t.Property("minDistance", &SpringJoint::minDistance, &SpringJoint::SetMinDistance, kSize);
  t.Property("maxDistance", &SpringJoint::maxDistance, &SpringJoint::SetMaxDistance, kSize);
}

// Has no settings beyond the shared ones, but still needs its own registration so that scene files
// can name it.
REGISTER_COMPONENT(FixedJoint) { JointFields(t); }

}  // namespace engine
