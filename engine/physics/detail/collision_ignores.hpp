#pragma once
// Pairs of colliders told to ignore each other (PhysicsWorld::IgnoreCollision). Each collider keeps
// its partners, so an ignore lasts as long as both colliders do, through disabling, re-enabling and
// rebuilding of their bodies. A body's solid parts share one Bullet object, so the ignore is applied
// twice: the broadphase drops a pair of objects all of whose parts ignore each other, and the compound
// algorithms skip the single child pairs that do.

#include <btBulletCollisionCommon.h>

namespace engine::detail {

struct ColliderData;

void SetIgnored(ColliderData& a, ColliderData& b, bool ignore);
bool IgnoresEachOther(const ColliderData& a, const ColliderData& b);
/// The collider goes away: its partners forget it.
void ForgetIgnores(ColliderData& c);

/// Whether every part of one object ignores every part of the other (false for an object without parts).
bool EveryPartIgnored(const btCollisionObject& a, const btCollisionObject& b);
/// Whether two shapes may touch: false when they are the shapes of two colliders that ignore each
/// other. Shapes that belong to no collider (a body's empty shape) always may.
bool ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b);
/// Makes Bullet's compound algorithms ask ShapesMayTouch for each pair of child shapes.
void InstallChildShapeFilter();

}  // namespace engine::detail
