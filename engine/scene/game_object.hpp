#pragma once
// A scene object: name, tag, layer, own active flag, a transform, children (through the transform)
// and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() const { return *transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Shows or hides the object: OnEnable or OnDisable on every component that changes, depth first.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  Scene* scene() const { return scene_; }
  /// Builds a detached hierarchy (loaders, copies): takes ownership of `child` as the last child.
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  World& world() const { return *world_; }
  bool destroyPending() const { return destroyPending_; }

  /// Adds a component; on an active object it is woken and enabled at once.
  template <typename T, typename... Args> T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), TypeInfoFor<T>());
    return raw;
  }
  Component* AddComponent(const TypeInfo& type);

  /// The first component, in this object's order, that is a T. Answers are remembered per type until the
  /// component list changes, because game code asks for the same joints on the same parts every step.
  template <typename T> T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const ComponentLookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(l.found);
    T* found = FindComponent<T>();
    lookups_.push_back({type, const_cast<void*>(static_cast<const void*>(found))});
    return found;
  }
  template <typename T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Depth first from this object; hidden objects only with includeInactive.
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// This object, then its ancestors.
  template <typename T> T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;
  friend class Transform;
  friend class Instantiator;
  template <typename T> static const TypeInfo* TypeInfoFor();
  template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    // The remembered look-up passes by the many objects without one at no cost.
    if (GetComponent<T>())
      for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c, const TypeInfo* type);
  template <typename T> T* FindComponent() const {
    for (auto& c : components_) {
      // Every object has a transform: a look-up for anything else passes it by without a failing cast.
      if constexpr (!std::is_base_of_v<T, Transform> && !std::is_base_of_v<Transform, T>)
        if (c.get() == transform_) continue;
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  /// Whenever a component joins, leaves or is marked for removal: remembered look-ups and callback
  /// summaries no longer hold.
  void ComponentsChanged();

  struct ComponentLookup {
    const std::type_info* type;
    void* found;  // the T* the scan gave, null included
  };

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> ownedChildren_;
  bool activeSelf_ = true;
  bool activeCached_ = true;  // activeInHierarchy, kept by the world for objects it holds
  bool destroyPending_ = false;
  Scene* scene_ = nullptr;
  World* world_ = nullptr;
  mutable std::vector<ComponentLookup> lookups_;
  // Transform callbacks (Component::kEmpty* bits) that no component here overrides, as last seen.
  uint8_t quietCallbacks_ = 0;
};

template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/scene/type_registry.hpp"

namespace engine {
template <typename T> const TypeInfo* GameObject::TypeInfoFor() { return TypeRegistry::Of<T>(); }
}  // namespace engine
