#pragma once
// Rays against the primitive shapes, solved in closed form. Bullet answers a ray against a convex
// shape with an iterative cast (and only approximately for round shapes); the fighters are spheres,
// capsules and boxes and the game probes them and the floor many times a step, so those are answered
// here and everything else is left to Bullet.

#include <btBulletCollisionCommon.h>

namespace engine::detail {

struct RayShapeHit {
  float fraction;     // along from → to, in [0, 1]
  btVector3 normal;   // in the world, unit length
};

/// Whether the shape is one RayHitsShape answers (sphere, box or capsule).
bool RayAnswersShape(const btCollisionShape& shape);

/// Where the segment from → to (world) first enters the shape at pose `pose`, if it does. A segment
/// that starts inside the shape does not hit it, as with Bullet's own ray tests. The shape must be
/// one RayAnswersShape accepts.
bool RayHitsShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                  RayShapeHit& hit);

}  // namespace engine::detail
