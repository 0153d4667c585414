#include "game/arena/KinematicMover.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"

namespace arena {

using engine::Quaternion;
using engine::Vector3;

void KinematicMover::Bind(engine::Transform& t) {
  if (transform_ == &t) return;
  transform_ = &t;
  body_ = t.gameObject().GetComponent<engine::Rigidbody>();
  positionSentAt_ = rotationSentAt_ = -1;
}

engine::Rigidbody* KinematicMover::KinematicBody() const {
  engine::Rigidbody* body = body_.get();
  return body && body->isKinematic() && body->isActiveAndEnabled() ? body : nullptr;
}

// A move sent at fixed time T is taken by the first physics step after it, which advances the fixed
// time past T; until then it is still on its way.
bool KinematicMover::Pending(double sentAt) const { return sentAt >= 0 && engine::Time::fixedTime <= sentAt; }

Vector3 KinematicMover::position() const {
  return Pending(positionSentAt_) ? sentPosition_ : transform_->position();
}

Quaternion KinematicMover::rotation() const {
  return Pending(rotationSentAt_) ? sentRotation_ : transform_->rotation();
}

Quaternion KinematicMover::localRotation() const {
  engine::Transform* parent = transform_->parent();
  return parent ? parent->rotation().inverse() * rotation() : rotation();
}

void KinematicMover::MoveTo(Vector3 world) {
  if (engine::Rigidbody* body = KinematicBody()) {
    body->MovePosition(world);
    sentPosition_ = world;
    positionSentAt_ = engine::Time::fixedTime;
  } else {
    transform_->SetPosition(world);
  }
}

void KinematicMover::TurnTo(Quaternion world) {
  if (engine::Rigidbody* body = KinematicBody()) {
    body->MoveRotation(world);
    sentRotation_ = world.normalized();
    rotationSentAt_ = engine::Time::fixedTime;
  } else {
    transform_->SetRotation(world);
  }
}

void KinematicMover::TurnToLocal(Quaternion local) {
  engine::Transform* parent = transform_->parent();
  TurnTo(parent ? parent->rotation() * local : local);
}

void KinematicMover::JumpTo(Vector3 world) {
  transform_->SetPosition(world);
  // A move still on its way would carry the body back at the next step.
  if (Pending(positionSentAt_)) MoveTo(world);
}

void KinematicMover::JumpTo(Quaternion world) {
  transform_->SetRotation(world);
  if (Pending(rotationSentAt_)) TurnTo(world);
}

}  // namespace arena
