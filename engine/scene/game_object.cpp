/*
 * Builds scene objects and keeps their component lists and parent links consistent. Attach and
 * AddChild take ownership, link the newcomer in, then drop the remembered summaries it may have
 * outdated. An object outside a world works out its own active state; inside one, the world is
 * told of changes and keeps the cached answer.
 */
#include "engine/scene/game_object.hpp"

#include "engine/scene/world.hpp"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  t->typeInfo_ = TypeRegistry::Of<Transform>();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  if (world_) return activeCached_;
  // One hidden ancestor is enough: an object whose own flag is on still answers false under a
  // hidden parent.
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  if (world_) world_->OnActiveChanged(*this, was);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->transform_->parent_ = transform_;
  transform_->children_.push_back(raw->transform_);
  transform_->ForgetQuietSubtrees();
  ownedChildren_.push_back(std::move(child));
  raw->transform_->MarkDirty(false, false);
  return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  auto c = type.create();
  Component* raw = c.get();
  Attach(std::move(c), &type);
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo* type) {
  c->gameObject_ = this;
  if (type) c->typeInfo_ = type;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Comes before registration, so code the world runs then cannot meet a remembered null from
  // before this component joined.
  ComponentsChanged();
  if (world_) world_->RegisterComponent(*raw);
}

void GameObject::ComponentsChanged() {
  NoteHierarchyChanged();
  lookups_.clear();
  quietCallbacks_ = 0;
  transform_->ForgetQuietSubtrees();
}

}  // namespace engine
