#pragma once
// Position, rotation and scale relative to the parent, with world values derived and cached.

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Transform : public Component {
 public:
  // Local values.
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  // World values.
  Vector3 position() const;
  Quaternion rotation() const;
  /// Product of the scales up the hierarchy (rotation shear is ignored).
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }
  Vector3 TransformVector(Vector3 local) const { return rotation() * Vector3::Scale(local, lossyScale()); }

  /// Rotates by Euler angles in degrees, in local space unless `world` is set.
  void Rotate(Vector3 euler, bool world = false);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
  void Translate(Vector3 delta, bool world = false);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return i >= 0 && i < childCount() ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  /// Re-parents; with keepWorld the world pose stays, otherwise the local values stay.
  void SetParent(Transform* newParent, bool keepWorld = true);
  /// Child by path of names separated by '/', e.g. "splansh/适龄".
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  /// Sets the world pose without telling attached bodies (used by the physics write-back).
  void SetWorldPoseSilently(Vector3 p, Quaternion q);

 private:
  friend class GameObject;
  friend class World;
  friend class Instantiator;
  /// Marks the subtree dirty and, unless both flags are off, delivers the scale and teleport callbacks to
  /// its components: children's subtrees first, in sibling order, then this object's own components.
  void MarkDirty(bool notifyBodies, bool scaleChanged);
  void MarkDirtySilently();
  // Both return the Component::kEmpty* bits known to hold for every component they covered; `wanted` holds
  // the bits of the callbacks being delivered.
  uint8_t NotifySubtree(bool teleported, bool scaleChanged, uint8_t wanted);
  uint8_t NotifyComponents(bool teleported, bool scaleChanged, uint8_t wanted);
  /// A listener may have appeared at or below this transform: the quiet summaries up to the root are void.
  void ForgetQuietSubtrees();
  /// Local values that give this world pose under the current parent.
  void AssignWorldPose(Vector3 p, Quaternion q);
  void Refresh() const;

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable bool dirty_ = true;
  // Callbacks (Component::kEmpty* bits) that no component in this subtree overrides, as last seen.
  uint8_t subtreeQuiet_ = 0;
  mutable Vector3 worldPosition_{};
  mutable Quaternion worldRotation_{};
  mutable Vector3 worldScale_{1, 1, 1};
};

}  // namespace engine
