#include "engine/physics/detail/trigger_overlap.hpp"

#include <new>
#include <typeinfo>

#include "engine/physics/detail/collision_ignores.hpp"
#include "engine/physics/detail/convex_touch.hpp"
#include "engine/physics/detail/shape_parts.hpp"
#include "engine/physics/detail/world_data.hpp"

namespace engine::detail {

namespace {

bool IsTrigger(const btCollisionObject* o) { return o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE; }

}  // namespace

TriggerOverlap::TriggerOverlap(const btCollisionAlgorithmConstructionInfo& info, WorldData& world,
                               const btCollisionObject* a, const btCollisionObject* b)
    : btCollisionAlgorithm(info), world_(world), a_(a), b_(b), slot_(world.triggerOverlaps.size()) {
  world_.triggerOverlaps.push_back(this);
}

TriggerOverlap::~TriggerOverlap() {
  auto& list = world_.triggerOverlaps;
  TriggerOverlap* last = list.back();
  list[slot_] = last;
  last->slot_ = slot_;
  list.pop_back();
}

bool TriggerOverlap::Handles(const btCollisionObject* a, const btCollisionObject* b) {
  if (!IsTrigger(a) && !IsTrigger(b)) return false;
  bool answerable = true;
  ForEachPart(a, [&](const btCollisionShape* sa, const btTransform&, int) {
    ForEachPart(b, [&](const btCollisionShape* sb, const btTransform&, int) {
      // Bullet's box-box contacts see sharp boxes, the distance test rounded ones: keep its answer.
      bool boxes = sa->getShapeType() == BOX_SHAPE_PROXYTYPE && sb->getShapeType() == BOX_SHAPE_PROXYTYPE;
      if (!sa->isConvex() || !sb->isConvex() || boxes) answerable = false;
    });
  });
  return answerable;
}

void TriggerOverlap::Update() {
  touching_.clear();
  ForEachPart(a_, [&](const btCollisionShape* sa, const btTransform& ta, int ia) {
    ForEachPart(b_, [&](const btCollisionShape* sb, const btTransform& tb, int ib) {
      if (ShapesMayTouch(sa, sb) &&
          ConvexShapesTouch(*static_cast<const btConvexShape*>(sa), ta, *static_cast<const btConvexShape*>(sb), tb,
                            kContactOffset))
        touching_.emplace_back(ia, ib);
    });
  });
}

void TriggerOverlap::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                  const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // The answer depends only on flags and shapes, which change only with the objects taken out of the
  // world and back (new pairs), so a pair keeps the kind of algorithm it was first given and only a
  // pair without one needs the check.
  bool ours = pair.m_algorithm ? typeid(*pair.m_algorithm) == typeid(TriggerOverlap) : Handles(a, b);
  if (!ours) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // Like Bullet's contacts, a pair that is not looked at (both asleep) keeps its last answer.
  if (!dispatcher.needsCollision(a, b)) return;
  if (!pair.m_algorithm) {
    const btCollisionObject* trigger = IsTrigger(a) ? a : b;
    WorldData& world = *static_cast<ColliderData*>(trigger->getUserPointer())->world;
    btCollisionAlgorithmConstructionInfo ci(&dispatcher, 0);
    void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(TriggerOverlap));
    pair.m_algorithm = new (memory) TriggerOverlap(ci, world, a, b);
  }
  static_cast<TriggerOverlap*>(pair.m_algorithm)->Update();
}

}  // namespace engine::detail
