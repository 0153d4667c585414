#pragma once
// Whether two convex shapes touch, without where or how deep: spheres, capsules and boxes in closed
// form where that gives the same answer as Bullet's distance search, the search otherwise.

#include <btBulletCollisionCommon.h>

namespace engine::detail {

/// Whether two convex shapes at these poses are at most `gap` apart (0: touching or overlapping).
bool ConvexShapesTouch(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
                       float gap);

}  // namespace engine::detail
