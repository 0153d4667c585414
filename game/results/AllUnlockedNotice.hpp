#pragma once
// The unlock scene once every outfit is unlocked: the figure shows outfit 0 and the video's reward only
// leads on, so the heading and description say the wardrobe is complete instead of offering an unlock.

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Text;
}

class AllUnlockedNotice : public engine::Component {
 public:
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> description;
  std::string completeTitle = "收集完成";
  std::string completeText = "全部装扮已解锁";

  void Start() override;
};
