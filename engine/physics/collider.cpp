#include "engine/physics/collider.hpp"

#include <algorithm>

#include "engine/physics/detail/collision_ignores.hpp"
#include "engine/physics/detail/world_data.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

using detail::FromBt;
using detail::ToBt;

Collider::Collider() : data_(std::make_unique<detail::ColliderData>()) { data_->owner = this; }

Collider::~Collider() {
  if (data_->world) data_->world->RemoveCollider(*data_);
  detail::ForgetIgnores(*data_);
}

void Collider::OnEnable() { world().service<PhysicsWorld>().data().AddCollider(*data_); }
void Collider::OnDisable() {
  if (data_->world) data_->world->RemoveCollider(*data_);
}
void Collider::OnDestroy() { OnDisable(); }

void Collider::MarkShapeDirty() {
  data_->shapeDirty = true;
  if (data_->world) data_->world->structureDirty = true;
}

void Collider::MarkSizeDirty() {
  data_->sizeDirty = true;
  // Registered: only this collider needs looking at. Before that, registering it builds it anyway.
  if (data_->world) data_->world->QueueResize(*data_);
}

void Collider::OnTransformScaleChanged() { MarkSizeDirty(); }

void Collider::OnTransformTeleported() {
  detail::ColliderData& c = *data_;
  if (!c.world || c.shapeDirty || c.sizeDirty) return;
  if (c.body) {
    // A part moved relative to its body: the body's shape changes. The body's own object moving is
    // the body's teleport.
    if (&c.body->owner->gameObject() == &gameObject()) return;
    const Transform& bodyObject = c.body->owner->transform();
    const Transform& t = transform();
    Vector3 position = bodyObject.InverseTransformPoint(t.position());
    Quaternion rotation = bodyObject.rotation().inverse() * t.rotation();
    bool unchanged = c.hasPoseInBodyObject && (position - c.positionInBodyObject).sqrMagnitude() < 1e-12f &&
                     std::fabs(Quaternion::Dot(rotation, c.rotationInBodyObject)) > 1.0f - 1e-7f;
    if (unchanged) return;
    c.hasPoseInBodyObject = true;
    c.positionInBodyObject = position;
    c.rotationInBodyObject = rotation;
    MarkSizeDirty();
    return;
  }
  if (c.object) {
    const Transform& t = transform();
    Vector3 centre = t.position() + t.rotation() * Vector3::Scale(t.lossyScale(), center_);
    c.object->setWorldTransform(detail::ToBt(centre, t.rotation()));
    if (c.object->getBroadphaseHandle()) c.world->dynamics->updateSingleAabb(c.object.get());
  }
}

void Collider::SetIsTrigger(bool on) {
  if (on == isTrigger_) return;
  // Contacts of the old kind end now.
  if (data_->world) data_->world->ReportExitsOf(*data_);
  isTrigger_ = on;
  MarkShapeDirty();
  if (data_->body) data_->body->shapeDirty = true;
}
void Collider::SetCenter(Vector3 c) {
  center_ = c;
  MarkSizeDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (data_->world && !data_->ownerDirty) return data_->body ? data_->body->owner : nullptr;
  return GetComponentInParent<Rigidbody>();
}

void Collider::GetBounds(Vector3& min, Vector3& max) const {
  const btCollisionShape* shape = data_->shape.get();
  btTransform pose;
  if (data_->object) pose = data_->object->getWorldTransform();
  else if (data_->body && data_->body->rb) {
    pose = data_->body->rb->getWorldTransform();
    if (data_->body->compound && data_->childIndex >= 0)
      pose = pose * data_->body->compound->getChildTransform(data_->childIndex);
  } else {
    min = max = transform().position();
    return;
  }
  if (!shape) {
    min = max = FromBt(pose.getOrigin());
    return;
  }
  btVector3 lo, hi;
  shape->getAabb(pose, lo, hi);
  min = FromBt(lo);
  max = FromBt(hi);
}

Vector3 Collider::ClosestPoint(Vector3 p) const {
  Vector3 lo, hi;
  GetBounds(lo, hi);
  return Vector3::Min(Vector3::Max(p, lo), hi);
}

void BoxCollider::SetSize(Vector3 s) {
  size_ = s;
  MarkSizeDirty();
}
void SphereCollider::SetRadius(float r) {
  radius_ = r;
  MarkSizeDirty();
}
void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  MarkSizeDirty();
}
void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  MarkSizeDirty();
}
void CapsuleCollider::SetDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  MarkShapeDirty();
}
void MeshCollider::SetConvex(bool on) {
  convex_ = on;
  MarkShapeDirty();
}
void MeshCollider::SetMesh(std::vector<Vector3> v, std::vector<int> t) {
  vertices_ = std::move(v);
  triangles_ = std::move(t);
  MarkShapeDirty();
}
void MeshCollider::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  MarkShapeDirty();
}
void MeshCollider::SetTriangles(std::vector<int> t) {
  triangles_ = std::move(t);
  MarkShapeDirty();
}

}  // namespace engine
