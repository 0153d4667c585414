/*
 * Copies an object tree in two passes. CopyStructure builds the objects and components depth
 * first, recording in ctx.remap which copy stands for which original. Copy then runs the
 * registered field copiers over the collected pairs with that map.
 */
#include "engine/scene/instantiator.hpp"

#include <set>

#include "engine/core/log.hpp"

namespace engine {

std::unique_ptr<GameObject> Instantiator::CopyStructure(
    const GameObject& src, CopyContext& ctx, std::vector<std::pair<const Component*, Component*>>& pairs) {
  auto dst = std::make_unique<GameObject>(src.name);
  dst->tag = src.tag;
  dst->layer = src.layer;
  dst->activeSelf_ = src.activeSelf_;
  Transform& st = src.transform();
  Transform& dt = dst->transform();
  dt.localPosition_ = st.localPosition_;
  dt.localRotation_ = st.localRotation_;
  dt.localScale_ = st.localScale_;
  ctx.remap[&src] = dst.get();
  ctx.remap[&st] = &dt;
  for (auto& c : src.components_) {
    // The new object's constructor already made its transform, and the local values were copied
    // above.
    if (c.get() == &st) continue;
    const TypeInfo* type = c->typeInfo_;
    if (!type) {
      static std::set<std::string> warned;
      std::string n = typeid(*c).name();
      // The set of names limits this error to one per type, however many objects are copied.
      if (warned.insert(n).second) Log::ErrorF("cannot copy an unregistered component type ({})", n);
      continue;
    }
    auto copy = type->create();
    copy->gameObject_ = dst.get();
    copy->typeInfo_ = type;
    copy->enabled_ = c->enabled_;
    ctx.remap[c.get()] = copy.get();
    pairs.emplace_back(c.get(), copy.get());
    dst->components_.push_back(std::move(copy));
  }
  // Components were pushed straight into the list, bypassing Attach, so its invalidation is done
  // here.
  dst->ComponentsChanged();
  for (Transform* child : st.children()) {
    auto childCopy = CopyStructure(child->gameObject(), ctx, pairs);
    dst->AddChild(std::move(childCopy));
  }
  return dst;
}

std::unique_ptr<GameObject> Instantiator::Copy(const GameObject& original) {
  CopyContext ctx;
  std::vector<std::pair<const Component*, Component*>> pairs;
  auto root = CopyStructure(original, ctx, pairs);
  // Waits for the whole tree, since a field on the root may refer to a component in the deepest
  // child.
  for (auto& [src, dst] : pairs)
    for (auto& field : src->typeInfo_->fields) field.copy(*dst, *src, ctx);
  return root;
}

}  // namespace engine
