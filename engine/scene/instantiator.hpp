#pragma once
// Deep copies of hierarchies: the structure first, then every registered field, with references
// that point inside the original remapped to the copy and references outside kept.

#include <memory>

#include "engine/scene/game_object.hpp"

namespace engine {

class Instantiator {
 public:
  /// A detached copy; nothing is woken.
  static std::unique_ptr<GameObject> Copy(const GameObject& original);

 private:
  static std::unique_ptr<GameObject> CopyStructure(const GameObject& src, CopyContext& ctx,
                                                   std::vector<std::pair<const Component*, Component*>>& pairs);
};

}  // namespace engine
