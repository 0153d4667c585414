#pragma once
// Fills the floating name labels: opponents get names from the first pool and its flag, the player's
// label the saved name and the "French" flag. Each label has a "flag" child and a "nick" 3D text.

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Transform;
}

class InfoManager : public engine::Component {
 public:
  std::vector<int> _chose{0};
  engine::Ref<engine::Transform> _myInfoTransform;
  std::vector<engine::Ref<engine::Transform>> _infoTransforms;

  void Start() override;
  /// A label shows only while its fighter is in play: fighters left out of the match, or not yet
  /// activated, would otherwise leave their labels floating where the scene put them.
  void LateUpdate() override;
  void SetInfos();
  void SetMyInfo();

  static constexpr const char* humanPool = "French";

 private:
  engine::Transform* LabelOf(int number) const;
};
