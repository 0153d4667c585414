#pragma once
// The parts of a collision object as the narrow tests see them: the children of a compound shape,
// otherwise the one shape.

#include <btBulletCollisionCommon.h>

namespace engine::detail {

/// Calls f(shape, world pose, child index) for each part: the children of a compound, otherwise the
/// one shape (index -1). An empty shape has no parts.
template <typename F> void ForEachPart(const btCollisionObject* o, F&& f) {
  const btCollisionShape* s = o->getCollisionShape();
  if (s->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(s);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      f(compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i), i);
  } else if (s->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
    f(s, o->getWorldTransform(), -1);
  }
}

/// Whether every part's shape satisfies `test` (true for an object without parts).
template <typename P> bool AllParts(const btCollisionObject* o, P&& test) {
  bool all = true;
  ForEachPart(o, [&](const btCollisionShape* s, const btTransform&, int) { all = all && test(*s); });
  return all;
}

}  // namespace engine::detail
