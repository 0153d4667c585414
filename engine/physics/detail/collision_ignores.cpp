#include "engine/physics/detail/collision_ignores.hpp"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <span>

#include "engine/physics/detail/physics_data.hpp"

namespace engine::detail {

namespace {

void Drop(ColliderData& from, const ColliderData& partner) {
  auto& list = from.ignored;
  list.erase(std::remove(list.begin(), list.end(), &partner), list.end());
}

/// The colliders whose shapes make up the object: a loose collider's own, or a body's solids.
std::span<ColliderData* const> PartsOf(const btCollisionObject& o, ColliderData*& single) {
  if (o.getUserIndex() == kColliderObject) {
    single = static_cast<ColliderData*>(o.getUserPointer());
    return {&single, 1};
  }
  if (o.getUserIndex() == kBodyObject) return static_cast<const BodyData*>(o.getUserPointer())->solids;
  return {};
}

const ColliderData* ColliderOfShape(const btCollisionShape* s) {
  return s ? static_cast<const ColliderData*>(s->getUserPointer()) : nullptr;
}

}  // namespace

void SetIgnored(ColliderData& a, ColliderData& b, bool ignore) {
  if (&a == &b) return;
  Drop(a, b);
  Drop(b, a);
  if (!ignore) return;
  a.ignored.push_back(&b);
  b.ignored.push_back(&a);
}

bool IgnoresEachOther(const ColliderData& a, const ColliderData& b) {
  return std::find(a.ignored.begin(), a.ignored.end(), &b) != a.ignored.end();
}

void ForgetIgnores(ColliderData& c) {
  for (ColliderData* partner : c.ignored) Drop(*partner, c);
  c.ignored.clear();
}

bool EveryPartIgnored(const btCollisionObject& a, const btCollisionObject& b) {
  ColliderData* singleA = nullptr;
  ColliderData* singleB = nullptr;
  std::span<ColliderData* const> partsA = PartsOf(a, singleA);
  std::span<ColliderData* const> partsB = PartsOf(b, singleB);
  if (partsA.empty() || partsB.empty()) return false;
  for (const ColliderData* pa : partsA) {
    if (pa->ignored.empty()) return false;
    for (const ColliderData* pb : partsB)
      if (!IgnoresEachOther(*pa, *pb)) return false;
  }
  return true;
}

bool ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
  const ColliderData* ca = ColliderOfShape(a);
  if (!ca || ca->ignored.empty()) return true;
  const ColliderData* cb = ColliderOfShape(b);
  return !cb || !IgnoresEachOther(*ca, *cb);
}

void InstallChildShapeFilter() {
  // Our compounds are built without child trees, so Bullet meets two of them through the first
  // algorithm too (each child against the other whole compound); compounds with trees use the second.
  gCompoundChildShapePairCallback = &ShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = &ShapesMayTouch;
}

}  // namespace engine::detail
