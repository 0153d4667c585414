#pragma once
// Colliders: the shapes of a body, or static geometry when no rigid body is at or above their
// object. A collider's object world scale scales it; its layer is its object's layer.

#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderData;
struct WorldData;
}

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  /// May change at run time; a trigger reports enter/stay/exit instead of colliding.
  void SetIsTrigger(bool on);
  /// Centre in the object's local frame (before scale).
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c);

  /// The body this collider belongs to (nearest at or above its object), or null when static.
  Rigidbody* attachedRigidbody() const;
  /// World-space bounds (as of the last step or query).
  void GetBounds(Vector3& min, Vector3& max) const;
  /// Nearest point on the collider to a world point (the point itself when inside).
  Vector3 ClosestPoint(Vector3 worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformScaleChanged() override;
  void OnTransformTeleported() override;

  detail::ColliderData* data() const { return data_.get(); }

 protected:
  /// The shape's kind changed: made anew before the next step or query.
  void MarkShapeDirty();
  /// Only its size or place changed: resized where it is before the next step or query.
  void MarkSizeDirty();

 private:
  friend struct detail::WorldData;
  bool isTrigger_ = false;
  Vector3 center_{};
  std::unique_ptr<detail::ColliderData> data_;
};

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(Vector3 s);

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  /// Total height including both caps.
  float height() const { return height_; }
  void SetHeight(float h);
  /// Axis of the capsule: 0 = X, 1 = Y, 2 = Z.
  int direction() const { return direction_; }
  void SetDirection(int axis);

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

/// A triangle mesh. Static geometry uses the triangles as they are; on a rigid body (or with
/// `convex` set) the convex hull of the vertices is used.
class MeshCollider : public Collider {
 public:
  bool convex() const { return convex_; }
  void SetConvex(bool on);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  /// Vertices in the object's local frame; three indices per triangle.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  void SetVertices(std::vector<Vector3> v);
  void SetTriangles(std::vector<int> t);

 private:
  bool convex_ = false;
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
