/*
 * Gives the visitor the interpolated position and rotation of each active, non-kinematic rigid
 * body, and visits nothing when the world has no physics service.
 */
#include "app/body_interpolation.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/world.hpp"

namespace brawl::app {

using namespace engine;

void BodyInterpolation::ForEachInterpolatedPose(const std::function<void(const Transform&, Vector3, Quaternion)>& visit) {
  if (!world_.findService<PhysicsWorld>()) return;
  for (Rigidbody* body : world_.FindObjectsOfType<Rigidbody>()) {
    if (body->isKinematic() || !body->isActiveAndEnabled()) continue;
    visit(body->transform(), body->InterpolatedPosition(), body->InterpolatedRotation());
  }
}

}  // namespace brawl::app
