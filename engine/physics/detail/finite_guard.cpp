/*
 * Tests a body's pose, velocities, total force and total torque number by number, and resets the
 * body if one is NaN or infinite. GuardBeforeStep also records the pose each step starts from, so
 * a body that GuardAfterStep finds broken goes back to where that step began. Both reset through
 * Mend.
 */
#include "engine/physics/detail/finite_guard.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/detail/world_data.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"

namespace engine::detail {

namespace {

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
bool Finite(const btTransform& t) {
  const btMatrix3x3& m = t.getBasis();
  return Finite(t.getOrigin()) && Finite(m[0]) && Finite(m[1]) && Finite(m[2]);
}
bool Finite(const BodyData& b) {
  const btRigidBody& rb = *b.rb;
  return Finite(rb.getWorldTransform()) && Finite(rb.getLinearVelocity()) && Finite(rb.getAngularVelocity()) &&
         Finite(rb.getTotalForce()) && Finite(rb.getTotalTorque());
}

std::string PathOf(const GameObject& obj) {
  std::string path = obj.name;
  for (const Transform* t = obj.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

/// Back to the last finite pose (or where its object stands, before it ever had one), at rest, with
/// the contacts that may hold the bad impulses emptied.
void Mend(WorldData& world, BodyData& b) {
  btRigidBody& rb = *b.rb;
  btTransform pose = b.hasFinitePose ? b.lastFinitePose
                                     : b.ObjectToPhysics(b.owner->transform().position(), b.owner->transform().rotation());
  // The owner's transform may be non-finite too, and then the body lands at the world origin.
  if (!Finite(pose)) pose.setIdentity();
  rb.setCenterOfMassTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  // setCenterOfMassTransform above copied the old, possibly non-finite velocities into the
  // interpolation velocities, so these need clearing as well.
  rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  rb.clearForces();
  b.force.setZero();
  b.torque.setZero();
  b.deltaV.setZero();
  b.deltaW.setZero();
  b.angularImpulse.setZero();
  b.preStepVelocity.setZero();
  btDispatcher& dispatcher = *world.dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    // Clearing empties the manifold but leaves it in the dispatcher's list, so the indices of this
    // loop stay valid.
    if (m->getBody0() == &rb || m->getBody1() == &rb) m->clearManifold();
  }
  rb.activate(true);
  if (!b.nonFiniteReported) {
    b.nonFiniteReported = true;
    Log::ErrorF("physics: {} became non-finite (pose or velocity); put back at its last finite pose, at rest",
                PathOf(b.owner->gameObject()));
  }
}

}  // namespace

void GuardBeforeStep(WorldData& world, BodyData& b) {
  if (!Finite(b)) Mend(world, b);
  // Runs after any mending, so a non-finite pose is never recorded.
  b.lastFinitePose = b.rb->getWorldTransform();
  b.hasFinitePose = true;
}

void GuardAfterStep(WorldData& world) {
  // Bodies without a Bullet body are skipped here, while GuardBeforeStep needs one that has it.
  for (BodyData* b : world.bodies)
    if (b->rb && !Finite(*b)) Mend(world, *b);
}

}  // namespace engine::detail
