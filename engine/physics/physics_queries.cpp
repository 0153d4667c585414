// Ray and overlap queries against the Bullet world, filtered by layer mask and trigger flag.

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/world_data.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

using detail::ColliderData;
using detail::FromBt;
using detail::ToBt;
using detail::WorldData;

namespace {

constexpr float kLongestRay = 100000.0f;

/// The layer the object's colliders are on now: a body's solids take its object's layer. Read live, so
/// a layer changed since the last step counts without rebuilding anything for the query.
int CurrentLayer(const btCollisionObject* o) {
  if (o->getUserIndex() == detail::kBodyObject)
    return static_cast<const detail::BodyData*>(o->getUserPointer())->owner->gameObject().layer;
  return static_cast<const ColliderData*>(o->getUserPointer())->owner->gameObject().layer;
}

bool Accepts(const btCollisionObject* o, uint32_t mask, bool hitTriggers) {
  if (!o->getBroadphaseHandle()) return false;
  if (o->getUserIndex() != detail::kBodyObject && o->getUserIndex() != detail::kColliderObject) return false;
  if (!hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
  return (1u << (CurrentLayer(o) & 31)) & mask;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(uint32_t mask, bool triggers, bool all, btVector3 from, btVector3 to)
      : mask_(mask), triggers_(triggers), all_(all), from_(from), to_(to) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderData* c = WorldData::ColliderOf(r.m_collisionObject, child);
    if (!c || !c->world) return all_ ? 1.0f : m_closestHitFraction;
    btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    hit.collider = c->owner;
    hit.rigidbody = c->body ? c->body->owner : nullptr;
    hit.point = FromBt(from_.lerp(to_, r.m_hitFraction));
    hit.normal = FromBt(n.normalized());
    hit.distance = (to_ - from_).length() * r.m_hitFraction;
    if (all_) {
      hits.push_back(hit);
      return 1.0f;
    }
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    if (hits.empty()) hits.push_back(hit);
    else hits[0] = hit;
    return r.m_hitFraction;
  }
  std::vector<RaycastHit> hits;

 private:
  uint32_t mask_;
  bool triggers_, all_;
  btVector3 from_, to_;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
  }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper* other, int, int index) override {
    ColliderData* c = WorldData::ColliderOf(other->getCollisionObject(), index);
    if (c && c->world && std::find(found.begin(), found.end(), c->owner) == found.end()) found.push_back(c->owner);
    return 0;
  }
  std::vector<Collider*> found;

 private:
  uint32_t mask_;
  bool triggers_;
};

bool HitTriggers(QueryTriggerInteraction q, bool global) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggerInteraction triggers) {
  data_->SyncForQuery();
  if (direction.sqrMagnitude() < 1e-12f || !(maxDistance > 0)) return std::nullopt;
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction.normalized() * std::min(maxDistance, kLongestRay));
  RayCollector cb(layerMask, HitTriggers(triggers, queriesHitTriggers), false, from, to);
  data_->dynamics->rayTest(from, to, cb);
  if (cb.hits.empty()) return std::nullopt;
  return cb.hits[0];
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
  data_->SyncForQuery();
  if (direction.sqrMagnitude() < 1e-12f || !(maxDistance > 0)) return {};
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction.normalized() * std::min(maxDistance, kLongestRay));
  RayCollector cb(layerMask, HitTriggers(triggers, queriesHitTriggers), true, from, to);
  data_->dynamics->rayTest(from, to, cb);
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return cb.hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
  data_->SyncForQuery();
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCollector cb(layerMask, HitTriggers(triggers, queriesHitTriggers));
  data_->dynamics->contactTest(&probe, cb);
  return cb.found;
}

}  // namespace engine
