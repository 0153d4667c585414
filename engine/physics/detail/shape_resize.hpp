#pragma once
// Resizing a Bullet shape where it is, so that the bodies and objects using it keep their places in
// Bullet's world (their broadphase entries, pairs and contacts) when only a collider's size changes.

#include <btBulletCollisionCommon.h>

namespace engine::detail {

/// Gives `shape` the dimensions of `like`, a freshly made shape of the same kind, so that it then
/// answers exactly as `like` would. Boxes, spheres and capsules (on the same axis) can be; false, and
/// `shape` untouched, for any other pair.
bool ResizeLike(btCollisionShape& shape, const btCollisionShape& like);

}  // namespace engine::detail
