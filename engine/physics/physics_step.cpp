// One fixed step: forces and kinematic moves in, one Bullet step, poses written back parents first,
// then the callbacks.

#include <chrono>
#include <cmath>

#include "engine/physics/detail/finite_guard.hpp"
#include "engine/physics/detail/joint_constraint.hpp"
#include "engine/physics/detail/world_data.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"

namespace engine::detail {

namespace {

// Squared lengths are compared first, so the root is taken only above the limit, and a body at
// rest never divides by zero. The direction of the spin is kept: w = (0, 30, 40) has length 50,
// and with maxSpeed 5 it is scaled by 0.1 to (0, 3, 4).
void ClampAngular(btRigidBody& rb, float maxSpeed) {
  btVector3 w = rb.getAngularVelocity();
  float s2 = w.length2();
  if (s2 > maxSpeed * maxSpeed) rb.setAngularVelocity(w * (maxSpeed / std::sqrt(s2)));
}

void ApplyAccumulated(BodyData& b, float dt) {
  btRigidBody& rb = *b.rb;
  Rigidbody& owner = *b.owner;
  if (b.hasMoveTarget || b.hasMoveRotation) {
    // A move may set only position or only rotation; the other half comes from the object's
    // current transform, so it stays as it is.
    Vector3 p = b.hasMoveTarget ? b.movePosition : owner.transform().position();
    Quaternion q = b.hasMoveRotation ? b.moveRotation : owner.transform().rotation();
    btTransform target = b.ObjectToPhysics(p, q);
    if (owner.isKinematic()) {
      // Bullet derives the kinematic velocity from the move, so the body pushes what it meets.
      b.preStepVelocity = (target.getOrigin() - rb.getWorldTransform().getOrigin()) / dt;
      rb.setWorldTransform(target);
    } else {
      // A dynamic body jumps instead: this call also resets Bullet's interpolation pose, so no
      // velocity comes from the move, and it refreshes the world inertia that the angular impulse
      // below is multiplied by.
      rb.setCenterOfMassTransform(target);
    }
    rb.activate(true);
  }
  if (owner.isKinematic()) return;
  bool pushed = !b.force.isZero() || !b.torque.isZero() || !b.deltaV.isZero() || !b.deltaW.isZero() ||
                !b.angularImpulse.isZero();
  if (pushed) {
    rb.applyCentralForce(b.force);
    rb.applyTorque(b.torque);
    rb.setLinearVelocity(rb.getLinearVelocity() + b.deltaV * rb.getLinearFactor());
    // An angular impulse has to pass through the inverse inertia, while deltaW is already a change
    // of speed. With an inverse inertia of 0.5 about an axis, an impulse of 4 and a deltaW of 1
    // add 3 rad/s. The angular factor then removes frozen axes.
    btVector3 dw = (rb.getInvInertiaTensorWorld() * b.angularImpulse + b.deltaW) * rb.getAngularFactor();
    rb.setAngularVelocity(rb.getAngularVelocity() + dw);
    rb.activate(true);
    b.force.setZero();
    b.torque.setZero();
    b.deltaV.setZero();
    b.deltaW.setZero();
    b.angularImpulse.setZero();
  }
  ClampAngular(rb, owner.maxAngularVelocity());
  // Taken after the velocity changes and the clamp, but without this step's force and torque,
  // which Bullet integrates later.
  b.preStepVelocity = rb.getLinearVelocity();
}

using Clock = std::chrono::steady_clock;
double SecondsBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

}  // namespace

void WorldData::Step(float dt) {
  const Clock::time_point started = Clock::now();
  Sync();
  for (BodyData* b : bodies) {
    if (!b->rb) continue;
    // A kinematic body with no move target must not keep the velocity of an earlier move;
    // ApplyAccumulated overwrites this zero when there is one.
    if (b->owner->isKinematic()) b->preStepVelocity.setZero();
    ApplyAccumulated(*b, dt);
    GuardBeforeStep(*this, *b);
    for (ColliderData* t : b->triggers)
      if (t->object) t->object->setWorldTransform(b->rb->getWorldTransform() * t->inBody);
  }
  // The step brings every awake object's box up to date itself; only a teleported object that is
  // not awake (a parked kinematic body's trigger, say) needs it done here.
  for (BodyData* b : staleAabbs) {
    b->aabbStale = false;
    if (!b->rb) continue;
    if (!b->rb->isActive() && b->rb->getBroadphaseHandle()) dynamics->updateSingleAabb(b->rb.get());
    for (ColliderData* c : b->triggers)
      if (c->object && !c->object->isActive() && c->object->getBroadphaseHandle())
        dynamics->updateSingleAabb(c->object.get());
  }
  staleAabbs.clear();
  const Clock::time_point bulletStarted = Clock::now();
  // With zero substeps Bullet advances once by the given dt and carries no remainder over to the
  // next call.
  dynamics->stepSimulation(dt, 0, dt);
  const Clock::time_point bulletEnded = Clock::now();
  GuardAfterStep(*this);

  for (BodyData* b : bodies) {
    if (!b->rb) continue;
    btRigidBody& rb = *b->rb;
    bool moved = b->hasMoveTarget || b->hasMoveRotation;
    b->hasMoveTarget = b->hasMoveRotation = false;
    // Done before the skip below, so a body that has come to rest ends with equal previous and
    // current poses and interpolation stands still.
    b->prevPosition = b->currPosition;
    b->prevRotation = b->currRotation;
    // A kinematic body has a new pose only if a move was requested; a dynamic one only while
    // awake. The move flags are read just above, before they are cleared, because this test needs
    // them.
    if (b->owner->isKinematic() ? !moved : !rb.isActive()) continue;
    // Contacts and joints may have spun the body up during the step, so the limit is applied a
    // second time.
    if (!b->owner->isKinematic()) ClampAngular(rb, b->owner->maxAngularVelocity());
    btTransform pose = rb.getWorldTransform() * b->localInverse;
    b->currPosition = FromBt(pose.getOrigin());
    b->currRotation = FromBt(pose.getRotation());
    b->owner->transform().SetWorldPoseSilently(b->currPosition, b->currRotation);
  }
  CheckJointBreaks(dt);
  CollectPairs();
  MakeEvents();
  const Clock::time_point callbacksStarted = Clock::now();
  Dispatch();
  const Clock::time_point ended = Clock::now();
  PhysicsStepTimes spent;
  spent.stepSeconds = SecondsBetween(started, ended);
  spent.bulletSeconds = SecondsBetween(bulletStarted, bulletEnded);
  spent.callbackSeconds = SecondsBetween(callbacksStarted, ended);
  spent.steps = 1;
  for (PhysicsStepTimes* t : {&times, &PhysicsWorld::processStepTimes()}) {
    t->stepSeconds += spent.stepSeconds;
    t->bulletSeconds += spent.bulletSeconds;
    t->callbackSeconds += spent.callbackSeconds;
    t->steps += spent.steps;
  }
}

}  // namespace engine::detail
