/*
 * Turns the component's setters, forces and poses into state of the Bullet body held in data_. A
 * change either goes straight to that body, is held as a pending velocity while no body exists, or
 * marks the structure dirty through Restructure so that the world rebuilds it. Forces and move
 * targets are only recorded here, and the world picks them up from the same BodyData. OnEnable
 * registers that data with the world, and OnDisable, OnDestroy and the destructor take it out
 * again.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/physics/detail/world_data.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

using detail::FromBt;
using detail::ToBt;

// Also false for a non-kinematic body whose Bullet object does not exist yet, so true implies that
// rb can be used.
bool detail::BodyData::dynamic() const { return rb && !owner->isKinematic(); }

Rigidbody::Rigidbody() : data_(std::make_unique<detail::BodyData>()) { data_->owner = this; }

Rigidbody::~Rigidbody() {
  if (data_->world) data_->world->RemoveBody(*data_);
}

namespace {
// Only raises flags, so several setters in a row ask for one rebuild. Without a world, shapeDirty
// alone records the request.
void Restructure(detail::BodyData& b) {
  b.shapeDirty = true;
  if (b.world) b.world->structureDirty = true;
}
}  // namespace

void Rigidbody::OnEnable() { world().service<PhysicsWorld>().data().AddBody(*data_); }
void Rigidbody::OnDisable() {
  if (data_->world) data_->world->RemoveBody(*data_);
}
void Rigidbody::OnDestroy() { OnDisable(); }

void Rigidbody::OnTransformTeleported() {
  if (data_->world) data_->world->TeleportBody(*data_);
}
void Rigidbody::OnTransformScaleChanged() {
  // Children's world positions moved with the scale: rebuild the shape and place the body again.
  Restructure(*data_);
  if (data_->world) data_->world->orderDirty = true;
}

// The lower bound keeps AddForce from dividing by zero, and keeps Bullet from taking the body for
// a static one, which is what mass 0 means there.
void Rigidbody::SetMass(float kg) {
  mass_ = std::max(kg, 1e-7f);
  if (data_->rb && !isKinematic_) {
    // Inertia grows with the mass; keep the shape, scale the tensor.
    btVector3 inv = data_->rb->getLocalInertia();
    // getLocalInertia returns the inertia itself, despite the name inv. Going from 2 kg to 6 kg,
    // the inverse mass 0.5 gives old = 2 and the inertia is multiplied by 3. An inverse mass of 0
    // gives a factor of 1.
    float old = data_->rb->getInvMass() > 0 ? 1.0f / data_->rb->getInvMass() : mass_;
    data_->rb->setMassProps(mass_, inv * (mass_ / old));
    // setMassProps changes only the local inertia; the world-space tensor has to be refreshed from
    // it.
    data_->rb->updateInertiaTensor();
    data_->rb->activate(true);
  }
}

Vector3 Rigidbody::velocity() const {
  return FromBt(data_->rb ? data_->rb->getLinearVelocity() : data_->pendingVelocity);
}
void Rigidbody::SetVelocity(Vector3 v) {
  if (!data_->rb) {
    // One flag covers both pending velocities, linear and angular; velocity() already reads the
    // stored value back.
    data_->hasPendingVelocity = true;
    data_->pendingVelocity = ToBt(v);
    return;
  }
  // The linear factor is 0 on a locked axis, so a velocity along it is dropped here.
  data_->rb->setLinearVelocity(ToBt(v) * data_->rb->getLinearFactor());
  data_->rb->activate(true);
}
Vector3 Rigidbody::angularVelocity() const {
  return FromBt(data_->rb ? data_->rb->getAngularVelocity() : data_->pendingAngularVelocity);
}
void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!data_->rb) {
    data_->hasPendingVelocity = true;
    data_->pendingAngularVelocity = ToBt(w);
    return;
  }
  btVector3 v = ToBt(w) * data_->rb->getAngularFactor();
  // Shortens the vector but keeps its axis: with a limit of 7, (0, 14, 0) is multiplied by 0.5 and
  // becomes (0, 7, 0). A zero vector never passes the test, so there is no division by zero.
  if (v.length() > maxAngularVelocity_) v *= maxAngularVelocity_ / v.length();
  data_->rb->setAngularVelocity(v);
  data_->rb->activate(true);
}
void Rigidbody::SetMaxAngularVelocity(float r) { maxAngularVelocity_ = std::max(0.0f, r); }

void Rigidbody::SetIsKinematic(bool on) {
  // Setting the same value again must not cost a rebuild.
  if (on == isKinematic_) return;
  isKinematic_ = on;
  Restructure(*data_);
}
void Rigidbody::SetUseGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  if (data_->rb && data_->world) {
    btRigidBody& rb = *data_->rb;
    // Both steps are needed: the flag keeps Bullet's world from handing its gravity to this body
    // again, and setGravity replaces the value the body already carries. Waking it lets a resting
    // body start to fall.
    rb.setFlags(on ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(on ? data_->world->dynamics->getGravity() : btVector3(0, 0, 0));
    rb.activate(true);
  }
}
void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  Restructure(*data_);
}
void Rigidbody::SetDrag(float d) {
  drag_ = std::max(0.0f, d);
  Restructure(*data_);
}
void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = std::max(0.0f, d);
  Restructure(*data_);
}

// The offset in data_->local includes the object's scale, so it is divided out per axis: an origin
// of 3 under scale 2 gives 1.5. An axis scaled to nearly zero gives 0 instead of infinity.
Vector3 Rigidbody::centerOfMass() const {
  if (data_->comExplicit || !data_->rb) return data_->comLocal;
  Vector3 s = transform().lossyScale();
  Vector3 o = FromBt(data_->local.getOrigin());
  auto d = [](float a, float b) { return std::fabs(b) < 1e-8f ? 0.0f : a / b; };
  return {d(o.x, s.x), d(o.y, s.y), d(o.z, s.z)};
}
void Rigidbody::SetCenterOfMass(Vector3 local) {
  data_->comExplicit = true;
  data_->comLocal = local;
  Restructure(*data_);
}
void Rigidbody::ResetCenterOfMass() {
  data_->comExplicit = false;
  Restructure(*data_);
}
Vector3 Rigidbody::worldCenterOfMass() const {
  // While a rebuild is due, the Bullet body still has the old centre, so the point is worked out
  // from the transform. AddForceAtPosition thus uses a centre set just before it.
  if (data_->rb && !data_->shapeDirty) return FromBt(data_->rb->getCenterOfMassPosition());
  return transform().TransformPoint(centerOfMass());
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetPosition(Vector3 p) { transform().SetPosition(p); }
void Rigidbody::SetRotation(Quaternion q) { transform().SetRotation(q); }
// Only the last target set before the world takes it counts. Position and rotation have separate
// flags, so one can be given without the other.
void Rigidbody::MovePosition(Vector3 p) {
  data_->hasMoveTarget = true;
  data_->movePosition = p;
}
void Rigidbody::MoveRotation(Quaternion q) {
  data_->hasMoveRotation = true;
  data_->moveRotation = q.normalized();
}

// Sorts the four modes into a force and a velocity change, using the mass at the time of the call.
// With mass 2 and f = (10, 0, 0), Force adds 10 and Acceleration 20 to force, while Impulse adds 5
// and VelocityChange 10 to deltaV.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  btVector3 v = ToBt(f);
  switch (mode) {
    case ForceMode::Force: data_->force += v; break;
    case ForceMode::Acceleration: data_->force += v * mass_; break;
    case ForceMode::Impulse: data_->deltaV += v / mass_; break;
    case ForceMode::VelocityChange: data_->deltaV += v; break;
  }
}
// Only the rotation is applied, so the object's scale does not change the strength.
void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(transform().rotation() * f, mode); }

// Impulses stay apart from deltaW because turning them into a spin needs the inertia, which is not
// used here. Acceleration becomes a velocity change through the factor 0.02: 10 adds 0.2.
void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
  btVector3 v = ToBt(t);
  switch (mode) {
    case ForceMode::Force: data_->torque += v; break;
    case ForceMode::Acceleration: data_->deltaW += v * 0.02f; break;
    case ForceMode::Impulse: data_->angularImpulse += v; break;
    case ForceMode::VelocityChange: data_->deltaW += v; break;
  }
}
void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) { AddTorque(transform().rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 p, ForceMode mode) {
  AddForce(f, mode);
  // A lever of (0, 1, 0) and a force of (0, 0, 5) give the torque (5, 0, 0); a force through the
  // centre gives none.
  Vector3 lever = p - worldCenterOfMass();
  Vector3 t = Vector3::Cross(lever, f);
  switch (mode) {
    case ForceMode::Force: data_->torque += ToBt(t); break;
    case ForceMode::Impulse: data_->angularImpulse += ToBt(t); break;
    // Per unit mass: the torque of the same force on a body of mass 1... scaled by the mass.
    case ForceMode::Acceleration: data_->torque += ToBt(t) * mass_; break;
    // Goes to angularImpulse, not deltaW, because lever times velocity still has to be divided by
    // the inertia. Multiplying by the mass makes it a true impulse.
    case ForceMode::VelocityChange: data_->angularImpulse += ToBt(t) * mass_; break;
  }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 p) const {
  if (!data_->rb) return {};
  // Bullet expects the offset from the centre of mass in world axes, in spite of the "local" in
  // the function's name.
  return FromBt(data_->rb->getVelocityInLocalPoint(ToBt(p) - data_->rb->getCenterOfMassPosition()));
}

void Rigidbody::WakeUp() {
  if (data_->rb) data_->rb->activate(true);
}
// The velocities are cleared first so that the body does not resume its old motion when woken.
void Rigidbody::Sleep() {
  if (!data_->rb || isKinematic_) return;
  data_->rb->setLinearVelocity(btVector3(0, 0, 0));
  data_->rb->setAngularVelocity(btVector3(0, 0, 0));
  data_->rb->setActivationState(ISLAND_SLEEPING);
}
bool Rigidbody::IsSleeping() const { return data_->rb && data_->rb->getActivationState() == ISLAND_SLEEPING; }

// A body not yet built or waiting to be rebuilt (before its first step, for instance while the world is
// frozen) has no step poses: it is drawn where its transform is.
static bool HasStepPoses(const detail::BodyData& b) { return b.world && b.rb && !b.shapeDirty; }

Vector3 Rigidbody::InterpolatedPosition() const {
  if (!HasStepPoses(*data_)) return transform().position();
  // Alpha 0 gives the previous pose and 1 the current one: from x = 1 to x = 2, alpha 0.25 gives
  // 1.25.
  return Vector3::Lerp(data_->prevPosition, data_->currPosition, data_->world->service.interpolationAlpha());
}
Quaternion Rigidbody::InterpolatedRotation() const {
  if (!HasStepPoses(*data_)) return transform().rotation();
  return Quaternion::Slerp(data_->prevRotation, data_->currRotation, data_->world->service.interpolationAlpha());
}

}  // namespace engine
