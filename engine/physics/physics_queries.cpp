// Ray and overlap queries against the Bullet world, filtered by layer mask and trigger flag.

#include <algorithm>
#include <utility>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/broadphase_ray.hpp"
#include "engine/physics/detail/convex_touch.hpp"
#include "engine/physics/detail/ray_shapes.hpp"
#include "engine/physics/detail/shape_parts.hpp"
#include "engine/physics/detail/world_data.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

using detail::ColliderData;
using detail::RayAnswersShape;
using detail::RayHitsShape;
using detail::RayShapeHit;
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
  if (!WorldData::IsPlaced(*o)) return false;
  if (o->getUserIndex() != detail::kBodyObject && o->getUserIndex() != detail::kColliderObject) return false;
  if (!hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
  return (1u << (CurrentLayer(o) & 31)) & mask;
}

/// What a ray query wants: its closest hit, every hit, or only whether there is one.
enum class RayAnswer { Closest, All, Any };

struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(uint32_t mask, bool triggers, RayAnswer answer, btVector3 from, btVector3 to)
      : mask_(mask), triggers_(triggers), all_(answer == RayAnswer::All), any_(answer == RayAnswer::Any), from_(from),
        to_(to) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Wants(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  bool Wants(const btCollisionObject* o) const { return Accepts(o, mask_, triggers_); }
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
    // One hit settles whether there is any: nothing further along is wanted.
    m_closestHitFraction = any_ ? 0 : r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    if (hits.empty()) hits.push_back(hit);
    else hits[0] = hit;
    return m_closestHitFraction;
  }
  std::vector<RaycastHit> hits;

 private:
  uint32_t mask_;
  bool triggers_, all_, any_;
  btVector3 from_, to_;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Wants(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  bool Wants(const btCollisionObject* o) const { return Accepts(o, mask_, triggers_); }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* first, int, int firstIndex,
                           const btCollisionObjectWrapper* other, int, int index) override {
    // Bullet hands over the probe as either of the pair.
    const btCollisionObjectWrapper* hit = other->getCollisionObject() == probe_ ? first : other;
    Add(hit->getCollisionObject(), hit == other ? index : firstIndex);
    return 0;
  }
  void Add(const btCollisionObject* o, int child) {
    ColliderData* c = WorldData::ColliderOf(o, child);
    if (c && c->world && std::find(found.begin(), found.end(), c->owner) == found.end()) found.push_back(c->owner);
  }
  const btCollisionObject* probe_ = nullptr;
  std::vector<Collider*> found;

 private:
  uint32_t mask_;
  bool triggers_;
};

/// Walks the broadphase along the ray and asks each accepted object: spheres, boxes and capsules
/// (alone or as the parts of a body) are answered in closed form, anything else by Bullet.
class RayWalk : public btBroadphaseRayCallback {
 public:
  RayWalk(const btVector3& from, const btVector3& to, RayCollector& result)
      : from_(from), to_(to), fromPose_(btQuaternion::getIdentity(), from), toPose_(btQuaternion::getIdentity(), to),
        result_(result) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (result_.m_closestHitFraction == 0) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!WorldData::IsStale(*o)) Look(o);  // teleported ones are looked at where they are, once
    return true;
  }

  void Look(btCollisionObject* o) {
    if (!result_.Wants(o)) return;
    if (!detail::AllParts(o, RayAnswersShape)) {
      btCollisionWorld::rayTestSingle(fromPose_, toPose_, o, o->getCollisionShape(), o->getWorldTransform(), result_);
      return;
    }
    detail::ForEachPart(o, [&](const btCollisionShape* part, const btTransform& pose, int child) {
      Answer(o, *part, pose, child);
    });
  }

 private:
  void Answer(const btCollisionObject* o, const btCollisionShape& shape, const btTransform& pose, int child) {
    RayShapeHit hit;
    if (!RayHitsShape(shape, pose, from_, to_, hit) || hit.fraction > result_.m_closestHitFraction) return;
    btCollisionWorld::LocalShapeInfo info{-1, child};
    btCollisionWorld::LocalRayResult local(o, child >= 0 ? &info : nullptr, hit.normal, hit.fraction);
    result_.addSingleResult(local, true);
  }

  btVector3 from_, to_;
  btTransform fromPose_, toPose_;
  RayCollector& result_;
};

/// Gathers the colliders a sphere touches: convex parts by a distance test, meshes by Bullet.
class SphereWalk : public btBroadphaseAabbCallback {
 public:
  SphereWalk(btDiscreteDynamicsWorld& world, btCollisionObject& probe, OverlapCollector& result)
      : world_(world), probe_(probe), result_(result) {}

  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!WorldData::IsStale(*o)) Look(o);  // teleported ones are looked at where they are, once
    return true;
  }

  void Look(btCollisionObject* o) {
    if (!result_.Wants(o)) return;
    if (!detail::AllParts(o, [](const btCollisionShape& s) { return s.isConvex(); })) {
      world_.contactPairTest(&probe_, o, result_);
      return;
    }
    const auto& sphere = static_cast<const btConvexShape&>(*probe_.getCollisionShape());
    detail::ForEachPart(o, [&](const btCollisionShape* part, const btTransform& pose, int child) {
      if (detail::ConvexShapesTouch(sphere, probe_.getWorldTransform(), static_cast<const btConvexShape&>(*part),
                                    pose, 0))
        result_.Add(o, child);
    });
  }

 private:
  btDiscreteDynamicsWorld& world_;
  btCollisionObject& probe_;
  OverlapCollector& result_;
};

bool HitTriggers(QueryTriggerInteraction q, bool global) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

/// The hits of the segment from `origin` along `direction` (the closest one, every one, or for Any the
/// first one found); none for a zero direction or length. Teleported bodies are looked at where they
/// are now.
std::vector<RaycastHit> CastRay(WorldData& data, Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                                bool triggers, RayAnswer answer) {
  if (direction.sqrMagnitude() < 1e-12f || !(maxDistance > 0)) return {};
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction.normalized() * std::min(maxDistance, kLongestRay));
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  data.SyncForQuery();
  RayCollector cb(mask, triggers, answer, from, to);
  RayWalk walk(from, to, cb);
  // Boxes the ray enters beyond the closest hit cannot hold a closer one. A box holds its shape, so the
  // slack only covers the rounding of the two distances (a hit exactly as near is still looked at).
  const float length = walk.m_lambda_max;
  auto reach = [&] { return std::min(length, cb.m_closestHitFraction * length * (1 + 1e-4f) + 1e-3f); };
  auto visit = [&](btBroadphaseProxy* proxy) { walk.process(proxy); };
  auto look = [&](btCollisionObject& o) { walk.Look(&o); };
  // A yes-or-no ray stops looking once it has its answer.
  auto unsettled = [&] { return answer != RayAnswer::Any || cb.hits.empty(); };
  if (answer == RayAnswer::Any) {
    // Floors and walls rest: most yes-or-no rays are settled in the resting tree, and the moving one
    // (every fighter's parts) is walked only when they are not.
    for (int set : {1, 0})
      if (unsettled())
        detail::WalkTreeRay(data.broadphase->m_sets[set], from, walk.m_rayDirectionInverse, walk.m_signs, reach, visit,
                            data.rayStack);
  } else {
    detail::WalkBroadphaseRay(*data.broadphase, from, walk.m_rayDirectionInverse, walk.m_signs, reach, visit,
                              data.rayStack);
  }
  if (unsettled()) data.ForEachStaleObjectNear(lo, hi, look);
  if (unsettled()) data.ForEachQuietObjectNear(lo, hi, look);
  return std::move(cb.hits);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits =
      CastRay(*data_, origin, direction, maxDistance, layerMask, HitTriggers(triggers, queriesHitTriggers), RayAnswer::Closest);
  if (hits.empty()) return std::nullopt;
  return hits[0];
}

bool PhysicsWorld::RaycastAny(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                              QueryTriggerInteraction triggers) {
  return !CastRay(*data_, origin, direction, maxDistance, layerMask, HitTriggers(triggers, queriesHitTriggers),
                  RayAnswer::Any)
              .empty();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits =
      CastRay(*data_, origin, direction, maxDistance, layerMask, HitTriggers(triggers, queriesHitTriggers), RayAnswer::All);
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  btVector3 lo, hi;
  sphere.getAabb(probe.getWorldTransform(), lo, hi);
  data_->SyncForQuery();
  OverlapCollector cb(layerMask, HitTriggers(triggers, queriesHitTriggers));
  cb.probe_ = &probe;
  SphereWalk walk(*data_->dynamics, probe, cb);
  data_->broadphase->aabbTest(lo, hi, walk);
  data_->ForEachStaleObjectNear(lo, hi, [&](btCollisionObject& o) { walk.Look(&o); });
  data_->ForEachQuietObjectNear(lo, hi, [&](btCollisionObject& o) { walk.Look(&o); });
  return cb.found;
}

}  // namespace engine
