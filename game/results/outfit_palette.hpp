#pragma once
// The outfit colours: one body colour per outfit number, the same for the player's fighter, the
// opponents, the start-panel figure, the podium figures and the unlock scene.

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace outfit_palette {

inline constexpr int kOutfitCount = 26;

/// The colours as written ("#RRGGBBAA"), by outfit number.
const std::array<std::string_view, kOutfitCount>& Hex();
/// The same colours parsed.
const std::array<engine::Color, kOutfitCount>& Colours();
/// Copies the table into entries 0 to 25 of `renk`, growing it to 26 entries when it is shorter.
void FillColourList(std::vector<engine::Color>& renk);

}  // namespace outfit_palette
