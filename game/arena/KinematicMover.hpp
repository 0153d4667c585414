#pragma once
// Moves an arena object the way the physics expects: a kinematic body through move-position and
// move-rotation, so that whatever it meets is pushed rather than overlapped; an object without a body
// by writing its transform.
//
// A kinematic move lands at the next physics step, and a frame may run none, so a routine that reads
// the transform right after a move would read where the body was, not where it was sent. The mover
// keeps the pose it last sent and answers with that until a physics step has taken it.

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace arena {

class KinematicMover {
 public:
  /// Binds the mover to `t` (again to the same one: nothing changes); a kinematic body on the same
  /// object is moved through the physics.
  void Bind(engine::Transform& t);
  bool bound() const { return transform_ != nullptr; }

  /// Where the object is, or where it was last sent and has not yet arrived.
  engine::Vector3 position() const;
  engine::Quaternion rotation() const;
  /// The rotation relative to the parent, from `rotation()`.
  engine::Quaternion localRotation() const;

  void MoveTo(engine::Vector3 world);
  void TurnTo(engine::Quaternion world);
  void TurnToLocal(engine::Quaternion local);
  /// A jump, not a sweep: nothing on the way is pushed (a belt segment wrapping round).
  void JumpTo(engine::Vector3 world);
  void JumpTo(engine::Quaternion world);

 private:
  bool Pending(double sentAt) const;
  engine::Rigidbody* KinematicBody() const;

  engine::Transform* transform_ = nullptr;
  engine::Ref<engine::Rigidbody> body_;
  engine::Vector3 sentPosition_{};
  engine::Quaternion sentRotation_{};
  double positionSentAt_ = -1, rotationSentAt_ = -1;
};

}  // namespace arena
