#pragma once
// Value types shared by the physics components, queries and callbacks.

#include <cstdint>
#include <vector>

#include "engine/core/debug_line.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// How AddForce and friends change a body's motion at the next step.
enum class ForceMode {
  Force,           // dv = F·dt / m
  Acceleration,    // dv = a·dt
  Impulse,         // dv = J / m
  VelocityChange,  // dv = v
};

/// Freeze flags per world axis; combine with |.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Every layer.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
/// Every layer but 2 ("Ignore Raycast"): the default of the queries.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

struct ContactPoint {
  Vector3 point;
  /// Points from the other collider towards this one.
  Vector3 normal;
  /// Negative while the colliders overlap.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// What a collision callback receives; valid only during the callback.
struct Collision {
  /// The other collider and its body (null when static).
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  /// This body's velocity minus the other's, at the start of the step that made the contact.
  Vector3 relativeVelocity;
  /// Total impulse the solver applied to this contact pair in the step (N·s), towards this collider.
  Vector3 impulse;
  const ContactPoint* contactsData = nullptr;
  int contactCount = 0;

  GameObject& gameObject() const;
  Transform& transform() const;
  const ContactPoint& GetContact(int i) const { return contactsData[i]; }
};

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Transform& transform() const;
};

/// A coloured line segment for the debug overlay.

// ---- Joint value records (angles in degrees, forces in N, torques in N·m per radian) ----------

struct JointSpring {
  float spring = 0.0f;          // N·m per radian
  float damper = 0.0f;          // N·m·s per radian
  float targetPosition = 0.0f;  // degrees
};

struct JointLimits {
  float min = 0.0f;  // degrees
  float max = 0.0f;  // degrees
  float bounciness = 0.0f;
  float bounceMinVelocity = 0.2f;
  float contactDistance = 0.0f;
};

struct JointMotor {
  float targetVelocity = 0.0f;  // degrees per second
  float force = 0.0f;           // N·m
  bool freeSpin = false;
};

/// A limit distance (metres for linear limits, degrees for angular ones).
struct SoftJointLimit {
  float limit = 0.0f;
  float bounciness = 0.0f;
  float contactDistance = 0.0f;
};

/// Spring 0 makes the limit hard.
struct SoftJointLimitSpring {
  float spring = 0.0f;
  float damper = 0.0f;
};

struct JointDrive {
  float positionSpring = 0.0f;  // N·m per radian (angular) or N per metre (linear)
  float positionDamper = 0.0f;
  /// Largest torque (or force) the drive may apply; 0 = none at all, infinity allowed.
  float maximumForce = Mathf::Infinity;
};

enum class ConfigurableJointMotion { Locked, Limited, Free };

/// Stiffness and damping a file may give a spring, drive or limit (N·m per radian, N·m·s per radian).
const FieldRule kStiffness = FieldRule::NotNegative(1e12);

template <> struct RecordFields<JointSpring> {
  static void Register(RecordBuilder<JointSpring>& r) {
    r.Field("spring", &JointSpring::spring, kStiffness).Field("damper", &JointSpring::damper, kStiffness);
    r.Field("targetPosition", &JointSpring::targetPosition);
  }
};
template <> struct RecordFields<JointLimits> {
  static void Register(RecordBuilder<JointLimits>& r) {
    r.Field("min", &JointLimits::min).Field("max", &JointLimits::max).Field("bounciness", &JointLimits::bounciness);
    r.Field("bounceMinVelocity", &JointLimits::bounceMinVelocity);
    r.Field("contactDistance", &JointLimits::contactDistance);
  }
};
template <> struct RecordFields<JointMotor> {
  static void Register(RecordBuilder<JointMotor>& r) {
    r.Field("targetVelocity", &JointMotor::targetVelocity).Field("force", &JointMotor::force, FieldRule::NotNegative(1e30));
    r.Field("freeSpin", &JointMotor::freeSpin);
  }
};
template <> struct RecordFields<SoftJointLimit> {
  static void Register(RecordBuilder<SoftJointLimit>& r) {
    r.Field("limit", &SoftJointLimit::limit).Field("bounciness", &SoftJointLimit::bounciness);
    r.Field("contactDistance", &SoftJointLimit::contactDistance);
  }
};
template <> struct RecordFields<SoftJointLimitSpring> {
  static void Register(RecordBuilder<SoftJointLimitSpring>& r) {
    r.Field("spring", &SoftJointLimitSpring::spring, kStiffness).Field("damper", &SoftJointLimitSpring::damper, kStiffness);
  }
};
template <> struct RecordFields<JointDrive> {
  static void Register(RecordBuilder<JointDrive>& r) {
    r.Field("positionSpring", &JointDrive::positionSpring, kStiffness)
        .Field("positionDamper", &JointDrive::positionDamper, kStiffness);
    r.Field("maximumForce", &JointDrive::maximumForce, FieldRule::NotNegative(1e30).OrInfinity());
  }
};

}  // namespace engine
