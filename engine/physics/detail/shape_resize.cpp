#include "engine/physics/detail/shape_resize.hpp"

namespace engine::detail {

bool ResizeLike(btCollisionShape& shape, const btCollisionShape& like) {
  if (shape.getShapeType() != like.getShapeType()) return false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      // A box's margin eats into its stored half extents: the margin first (which moves them), then
      // the half extents as the fresh box has them.
      auto& box = static_cast<btBoxShape&>(shape);
      const auto& fresh = static_cast<const btBoxShape&>(like);
      box.setMargin(fresh.getMargin());
      box.setImplicitShapeDimensions(fresh.getImplicitShapeDimensions());
      return true;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      static_cast<btSphereShape&>(shape).setUnscaledRadius(static_cast<const btSphereShape&>(like).getRadius());
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto& capsule = static_cast<btCapsuleShape&>(shape);
      const auto& fresh = static_cast<const btCapsuleShape&>(like);
      if (capsule.getUpAxis() != fresh.getUpAxis()) return false;
      capsule.setImplicitShapeDimensions(fresh.getImplicitShapeDimensions());
      // A capsule's margin is its radius; setting the (unit) scaling is what takes it from the dimensions.
      capsule.setLocalScaling(btVector3(1, 1, 1));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine::detail
