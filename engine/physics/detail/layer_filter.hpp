#pragma once
// Broadphase pair filter: the collision matrix (as group and mask bits of each object's layer), never
// two static objects, never two parts of the same body, and never two objects whose every pair of parts
// was told to ignore each other (pairs of single parts are skipped later, collision_ignores.hpp).

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/collision_ignores.hpp"
#include "engine/physics/detail/world_data.hpp"

namespace engine::detail {

class LayerFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    BodyData* b0 = WorldData::BodyOf(o0);
    BodyData* b1 = WorldData::BodyOf(o1);
    if (b0 == b1) return false;  // both static, or the same body
    return !EveryPartIgnored(*o0, *o1);
  }
};

}  // namespace engine::detail
