#pragma once
// Broadphase pair filter: the collision matrix (as group and mask bits of each object's layer), never
// two static objects, never two parts of the same body, and the pairs told to ignore each other.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/world_data.hpp"

namespace engine::detail {

class LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const WorldData& w) : world_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    BodyData* b0 = WorldData::BodyOf(o0);
    BodyData* b1 = WorldData::BodyOf(o1);
    if (b0 == b1) return false;  // both static, or the same body
    if (world_.ignoredPairs.empty()) return true;
    ColliderData* c0 = o0->getUserIndex() == kColliderObject ? static_cast<ColliderData*>(o0->getUserPointer()) : nullptr;
    ColliderData* c1 = o1->getUserIndex() == kColliderObject ? static_cast<ColliderData*>(o1->getUserPointer()) : nullptr;
    if (c0 && c1) return !world_.Ignored(*c0, *c1);
    return true;
  }

 private:
  const WorldData& world_;
};

}  // namespace engine::detail
