/*
 * Holds the outfit colour table as text and serves it parsed. Hex supplies the literals, Colours
 * converts them, and FillColourList copies the result into a caller's vector.
 */
#include "game/results/outfit_palette.hpp"

#include <algorithm>
#include <vector>

namespace outfit_palette {

const std::array<std::string_view, kOutfitCount>& Hex() {
  // Outfits 13 to 24 take three colours in turn.
  static constexpr std::array<std::string_view, kOutfitCount> hex = {
      "#87A323FF", "#FF2294FF", "#D23D11FF", "#1F4AC9FF", "#191920FF", "#7F12F0FF", "#A3845EFF",
      "#86859EFF", "#D40F0BFF", "#206EC9FF", "#4113D2FF", "#E8B3D5FF", "#2DB8A1FF", "#FB00C0FF",
      "#FF8F18FF", "#7DC51DFF", "#FB00C0FF", "#FF8F18FF", "#7DC51DFF", "#FB00C0FF", "#FF8F18FF",
      "#7DC51DFF", "#FB00C0FF", "#FF8F18FF", "#7DC51DFF", "#6BFFF3FF"};
  return hex;
}

const std::array<engine::Color, kOutfitCount>& Colours() {
  // Parsed once, on the first call, and shared afterwards. An entry that failed to parse would
  // come out white.
  static const std::array<engine::Color, kOutfitCount> colours = [] {
    std::array<engine::Color, kOutfitCount> out{};
    for (int i = 0; i < kOutfitCount; ++i) out[i] = engine::Color::Parse(Hex()[i]).value_or(engine::Color::white());
    return out;
  }();
  return colours;
}

void FillColourList(std::vector<engine::Color>& renk) {
  // The copy needs 26 slots. A list of 3 grows to 26, while one of 30 keeps its entries 26 to 29.
  if (renk.size() < static_cast<size_t>(kOutfitCount)) renk.resize(kOutfitCount);
  std::copy(Colours().begin(), Colours().end(), renk.begin());
}

}  // namespace outfit_palette
