#pragma once
// The results podium: three blocks that grow from 1 s after the scene opens (the tallest first in
// the list), then confetti and the win sound at 2 s.

#include <array>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class siralama : public engine::Component {
 public:
  /// The heights (local y scale) the three blocks grow towards, and the rate they ease at.
  static constexpr std::array<float, 3> kBlockHeights = {0.01f, 0.007f, 0.004f};
  static constexpr float kGrowthRate = 0.5f;

  std::vector<engine::Ref<engine::Transform>> zemin;
  bool zemin_deg = false;
  engine::Ref<engine::GameObject> confettis;

  void Start() override;
  void Update() override;

 private:
  engine::Routine Sequence();
};
