#pragma once
// The unlock scene's display: of the figures below it (child k wears outfit k), the one in the next
// locked outfit is shown with its extra pieces, and the stand takes that outfit's colour. With every
// outfit unlocked it shows outfit 0.

#include <array>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/results/outfit_palette.hpp"

namespace engine {
class Material;
}

class unlocked_character : public engine::Component {
 public:
  /// At least 26 entries; 0 to 25 are the outfit colours.
  std::vector<engine::Color> renk;
  /// The stand's material.
  engine::Ref<engine::Material> suelo4;

  void Start() override;

  /// The outfit on show (0 when none is locked).
  int shownOutfit() const { return shown_; }

 private:
  std::array<engine::Color, outfit_palette::kOutfitCount> colors_{};
  int shown_ = 0;
};
