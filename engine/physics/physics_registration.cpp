// Scene-file names of every physics component and its settings.

#include "engine/physics/physics.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

namespace {
template <typename T> void ColliderFields(TypeBuilder<T>& t) {
  t.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
  t.Property("center", &Collider::center, &Collider::SetCenter);
}
template <typename T> void JointFields(TypeBuilder<T>& t) {
  t.Field("connectedBody", &Joint::connectedBody);
  t.Property("anchor", &Joint::anchor, &Joint::SetAnchor);
  t.Property("connectedAnchor", &Joint::connectedAnchor, &Joint::SetConnectedAnchor);
  t.Property("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor,
             &Joint::SetAutoConfigureConnectedAnchor);
  t.Property("axis", &Joint::axis, &Joint::SetAxis);
  t.Property("breakForce", &Joint::breakForce, &Joint::SetBreakForce);
  t.Property("breakTorque", &Joint::breakTorque, &Joint::SetBreakTorque);
  t.Property("enableCollision", &Joint::enableCollision, &Joint::SetEnableCollision);
  t.Property("enablePreprocessing", &Joint::enablePreprocessing, &Joint::SetEnablePreprocessing);
  t.Property("solverIterations", &Joint::solverIterations, &Joint::SetSolverIterations);
}
[[maybe_unused]] const bool enumsRegistered = [] {
  RegisterEnum<ConfigurableJointMotion>({{"Locked", ConfigurableJointMotion::Locked},
                                         {"Limited", ConfigurableJointMotion::Limited},
                                         {"Free", ConfigurableJointMotion::Free}});
  RegisterEnum<RigidbodyConstraints>({{"None", RigidbodyConstraints::None},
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

REGISTER_COMPONENT(Rigidbody) {
  t.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
  t.Property("maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::SetMaxAngularVelocity);
  t.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
  t.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
  t.Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
  t.Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
  t.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
  t.Property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::SetCenterOfMass);
  t.Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
  t.Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
}

REGISTER_COMPONENT(BoxCollider) {
  ColliderFields(t);
  t.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}
REGISTER_COMPONENT(SphereCollider) {
  ColliderFields(t);
  t.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}
REGISTER_COMPONENT(CapsuleCollider) {
  ColliderFields(t);
  t.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
  t.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
  t.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}
REGISTER_COMPONENT(MeshCollider) {
  ColliderFields(t);
  t.Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex);
  t.Property("vertices", &MeshCollider::vertices, &MeshCollider::SetVertices);
  t.Property("triangles", &MeshCollider::triangles, &MeshCollider::SetTriangles);
}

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
  t.Property("secondaryAxis", &ConfigurableJoint::secondaryAxis, &ConfigurableJoint::SetSecondaryAxis);
  t.Property("xMotion", &ConfigurableJoint::xMotion, &ConfigurableJoint::SetXMotion);
  t.Property("yMotion", &ConfigurableJoint::yMotion, &ConfigurableJoint::SetYMotion);
  t.Property("zMotion", &ConfigurableJoint::zMotion, &ConfigurableJoint::SetZMotion);
  t.Property("angularXMotion", &ConfigurableJoint::angularXMotion, &ConfigurableJoint::SetAngularXMotion);
  t.Property("angularYMotion", &ConfigurableJoint::angularYMotion, &ConfigurableJoint::SetAngularYMotion);
  t.Property("angularZMotion", &ConfigurableJoint::angularZMotion, &ConfigurableJoint::SetAngularZMotion);
  t.Property("linearLimit", &ConfigurableJoint::linearLimit, &ConfigurableJoint::SetLinearLimit);
  t.Property("linearLimitSpring", &ConfigurableJoint::linearLimitSpring, &ConfigurableJoint::SetLinearLimitSpring);
  t.Property("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit, &ConfigurableJoint::SetLowAngularXLimit);
  t.Property("highAngularXLimit", &ConfigurableJoint::highAngularXLimit, &ConfigurableJoint::SetHighAngularXLimit);
  t.Property("angularYLimit", &ConfigurableJoint::angularYLimit, &ConfigurableJoint::SetAngularYLimit);
  t.Property("angularZLimit", &ConfigurableJoint::angularZLimit, &ConfigurableJoint::SetAngularZLimit);
  t.Property("angularXLimitSpring", &ConfigurableJoint::angularXLimitSpring,
             &ConfigurableJoint::SetAngularXLimitSpring);
  t.Property("angularYZLimitSpring", &ConfigurableJoint::angularYZLimitSpring,
             &ConfigurableJoint::SetAngularYZLimitSpring);
  t.Property("angularXDrive", &ConfigurableJoint::angularXDrive, &ConfigurableJoint::SetAngularXDrive);
  t.Property("angularYZDrive", &ConfigurableJoint::angularYZDrive, &ConfigurableJoint::SetAngularYZDrive);
  t.Property("targetRotation", &ConfigurableJoint::targetRotation, &ConfigurableJoint::SetTargetRotation);
  t.Property("swapBodies", &ConfigurableJoint::swapBodies, &ConfigurableJoint::SetSwapBodies);
}

REGISTER_COMPONENT(SpringJoint) {
  JointFields(t);
  t.Property("spring", &SpringJoint::spring, &SpringJoint::SetSpring);
  t.Property("damper", &SpringJoint::damper, &SpringJoint::SetDamper);
  t.Property("minDistance", &SpringJoint::minDistance, &SpringJoint::SetMinDistance);
  t.Property("maxDistance", &SpringJoint::maxDistance, &SpringJoint::SetMaxDistance);
}

REGISTER_COMPONENT(FixedJoint) { JointFields(t); }

}  // namespace engine
