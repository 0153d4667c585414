/*
 * Keeps local pose values as the source and derives world values from them on demand. A setter
 * writes a local value and marks the subtree dirty; the next world read refreshes the ancestors,
 * then the transform itself. Marking can also deliver teleport and scale callbacks, skipping
 * subtrees whose summary shows that nothing listens. World setters first convert into the parent's
 * space, so they depend on the parent's refreshed pose. Re-parenting also moves ownership of the
 * GameObject between a parent's list and the world's roots.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {

void Transform::Refresh() const {
  if (!dirty_) return;
  if (parent_) {
    // The parent's cached fields are read directly below, so they must be current first.
    parent_->Refresh();
    Vector3 ps = parent_->worldScale_;
    worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
    // Scale applies before rotation: under an unrotated parent at (10, 0, 0) with scale 2, local
    // (1, 0, 0) lands at (12, 0, 0). SetPosition and AssignWorldPose undo exactly this order.
    worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(ps, localPosition_);
    worldScale_ = Vector3::Scale(ps, localScale_);
  } else {
    worldRotation_ = localRotation_;
    worldPosition_ = localPosition_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

namespace {
// Counts edits that can give a subtree a new listener (a component joins, a child is attached), so a walk
// that ran callbacks knows whether the summaries it computed still describe the hierarchy.
uint32_t g_listenerEdits = 0;
}  // namespace

void Transform::MarkDirty(bool notifyBodies, bool scaleChanged) {
  if (!notifyBodies && !scaleChanged) {
    MarkDirtySilently();
    return;
  }
  // Only the callbacks being delivered decide whether a subtree can be skipped: a move passes over
  // components that listen to scale alone.
  const uint8_t wanted = (notifyBodies ? kEmptyTeleported : 0) | (scaleChanged ? kEmptyScaleChanged : 0);
  NotifySubtree(notifyBodies, scaleChanged, wanted);
}

void Transform::MarkDirtySilently() {
  // Refresh cleans the ancestors before the transform itself, so below a dirty transform everything is
  // dirty already: a silent mark (the physics write-back, one per body and step) can stop there.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirtySilently();
}

uint8_t Transform::NotifySubtree(bool teleported, bool scaleChanged, uint8_t wanted) {
  // Below a moved fighter's pelvis most objects are meshes and markers with nothing to tell.
  if ((subtreeQuiet_ & wanted) == wanted) {
    MarkDirtySilently();
    return subtreeQuiet_;
  }
  const uint32_t edits = g_listenerEdits;
  // Set before any callback runs, so a listener that reads a world value gets the new pose. Unlike
  // the silent mark, the walk continues through transforms that are already dirty, because their
  // components must still be told.
  dirty_ = true;
  uint8_t quiet = kEmptyScaleChanged | kEmptyTeleported;
  // Indexed because a callback may attach a child, and growing the vector would invalidate
  // iterators.
  for (size_t i = 0; i < children_.size(); ++i) quiet &= children_[i]->NotifySubtree(teleported, scaleChanged, wanted);
  quiet &= NotifyComponents(teleported, scaleChanged, wanted);
  // If a callback added a listener, the counter moved, say from 5 to 6, and the result may miss
  // it, so it isn't cached. An edit elsewhere also prevents caching, which costs only another
  // walk.
  if (g_listenerEdits == edits) subtreeQuiet_ = quiet;
  return quiet;
}

uint8_t Transform::NotifyComponents(bool teleported, bool scaleChanged, uint8_t wanted) {
  GameObject& go = gameObject();
  if ((go.quietCallbacks_ & wanted) == wanted) return go.quietCallbacks_;
  const uint32_t edits = g_listenerEdits;
  uint8_t quiet = kEmptyScaleChanged | kEmptyTeleported;
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component* comp = go.components_[i].get();
    // The transform sits in its object's component list too and needs no word of its own change.
    if (comp == this) continue;
    if (scaleChanged && !(comp->emptyCallbacks_ & kEmptyScaleChanged)) comp->OnTransformScaleChanged();
    if (teleported && !(comp->emptyCallbacks_ & kEmptyTeleported)) comp->OnTransformTeleported();
    // Read after the callbacks, so a bit that changed during them is counted.
    quiet &= comp->emptyCallbacks_;
  }
  if (g_listenerEdits == edits) go.quietCallbacks_ = quiet;
  return quiet;
}

// Zero means nothing is known to be quiet, so the next walk enters. Every ancestor is cleared
// because its summary covers this subtree as well.
void Transform::ForgetQuietSubtrees() {
  ++g_listenerEdits;
  for (Transform* t = this; t; t = t->parent_) t->subtreeQuiet_ = 0;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty(true, false);
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.normalized();
  MarkDirty(true, false);
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty(false, true);
}

Vector3 Transform::position() const {
  Refresh();
  return worldPosition_;
}
Quaternion Transform::rotation() const {
  Refresh();
  return worldRotation_;
}
Vector3 Transform::lossyScale() const {
  Refresh();
  return worldScale_;
}

namespace {
// An axis scaled to zero yields 0 instead of infinity or NaN: (6, 4, 2) by (2, 0, 1) gives (3, 0,
// 2).
Vector3 SafeDivide(Vector3 a, Vector3 b) {
  auto d = [](float x, float y) { return std::fabs(y) < 1e-8f ? 0.0f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

void Transform::SetPosition(Vector3 p) {
  if (parent_)
    localPosition_ = SafeDivide(parent_->rotation().inverse() * (p - parent_->position()), parent_->lossyScale());
  else
    localPosition_ = p;
  MarkDirty(true, false);
}
void Transform::SetRotation(Quaternion q) {
  localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
  MarkDirty(true, false);
}
// Writes local values only; the cached world pose stays stale until the caller marks the subtree
// dirty.
void Transform::AssignWorldPose(Vector3 p, Quaternion q) {
  if (parent_) {
    Quaternion inv = parent_->rotation().inverse();
    localPosition_ = SafeDivide(inv * (p - parent_->position()), parent_->lossyScale());
    localRotation_ = (inv * q).normalized();
  } else {
    localPosition_ = p;
    localRotation_ = q.normalized();
  }
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  AssignWorldPose(p, q);
  MarkDirty(true, false);
}

void Transform::SetWorldPoseSilently(Vector3 p, Quaternion q) {
  AssignWorldPose(p, q);
  // With both flags off this takes the silent path, so components on descendants hear nothing
  // either.
  MarkDirty(false, false);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return SafeDivide(rotation().inverse() * (world - position()), lossyScale());
}

void Transform::Rotate(Vector3 euler, bool world) {
  Quaternion r = Quaternion::Euler(euler);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (world)
    SetRotation(r * rotation());
  else
    SetLocalRotation(localRotation_ * r);
}
// Orbits and turns by the same rotation: 180 degrees about up through the origin takes (2, 0, 0)
// to (-2, 0, 0), facing the other way.
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion r = Quaternion::AngleAxis(degrees, axis);
  SetPositionAndRotation(point + r * (position() - point), r * rotation());
}
void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 d = target - position();
  // Within about 1e-6 units of the target there is no usable direction, so the rotation stays.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}
// A local delta is rotated but not scaled: (1, 0, 0) moves one world unit even under a parent of
// scale 2.
void Transform::Translate(Vector3 delta, bool world) {
  SetPosition(position() + (world ? delta : rotation() * delta));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  NoteHierarchyChanged();
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal, so the size is that of the other siblings: among three, index 9
  // becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// A transform counts as a child of itself, which also lets SetParent refuse to parent an object to
// itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  GameObject& go = gameObject();
  World* world = go.world_;
  bool wasActive = go.activeInHierarchy();
  // The world pose must be read before the links change; later it would be derived through the new
  // parent.
  Vector3 p = position();
  Quaternion q = rotation();
  Vector3 s = lossyScale();

  NoteHierarchyChanged();
  // Holds ownership between the two lists; without it, erasing the old entry would destroy the
  // object.
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& owned = parent_->gameObject().ownedChildren_;
    for (auto it = owned.begin(); it != owned.end(); ++it)
      if (it->get() == &go) {
        self = std::move(*it);
        owned.erase(it);
        break;
      }
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  } else if (world) {
    self = world->TakeRoot(go);
  }
  if (!self) return;  // a detached root is owned by whoever built it

  Scene* scene = go.scene_;
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
    // Only the new ancestors can gain a listener. Losing a subtree leaves the old parent's
    // summaries true, if cautious.
    parent_->ForgetQuietSubtrees();
    parent_->gameObject().ownedChildren_.push_back(std::move(self));
    Scene* target = parent_->gameObject().scene_;
    if (target != scene) {
      // Objects follow their parent's scene (persistent or not).
      std::vector<Transform*> stack{this};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = target;
        for (Transform* c : t->children_) stack.push_back(c);
      }
    }
  } else {
    world->PutRoot(std::move(self), scene);
  }
  if (keepWorld) {
    AssignWorldPose(p, q);
    // World scale 2 under a parent of scale 4 becomes local 0.5.
    localScale_ = parent_ ? SafeDivide(s, parent_->lossyScale()) : s;
  }
  // With the world pose kept, only the teleport callback goes out; with local values kept, the
  // world scale may differ, so the scale callback goes too.
  MarkDirty(true, !keepWorld);
  if (world) world->OnActiveChanged(go, wasActive);
}

// Takes the first child with a matching name at each step and doesn't go back to try a later
// sibling of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

}  // namespace engine
