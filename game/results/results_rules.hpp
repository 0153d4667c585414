#pragma once
// The results screen's arithmetic, kept apart from the component so it reads as a table: the fixed
// change per row, the made-up totals of the computer fighters, how a change or a total is written and
// coloured, and the levels the results and unlock flow moves on to.

#include <array>
#include <optional>
#include <string>

#include "engine/core/math.hpp"

namespace results_rules {

/// The change shown for row i (0 to 13): the place bonus of the match, -20 for every row past the sixth.
inline constexpr std::array<int, 14> kRowChanges = {50, 25, 10, -5, -10, -15, -20, -20, -20, -20, -20, -20, -20, -20};
/// Made-up totals are drawn as an integer in [kAiDrawMin, kAiDrawEnd) and shown times ten (50 to 690).
inline constexpr int kAiDrawMin = 5, kAiDrawEnd = 70, kAiTotalStep = 10;

inline const engine::Color kGain{0, 1, 0, 1};
inline const engine::Color kLoss{1, 0, 0, 1};

struct Label {
  std::string text;
  engine::Color colour;
};

/// The change label for `change`: "+50" in green, "-20" in red, nothing at 0 (the label keeps what it had).
std::optional<Label> ChangeLabel(int change);
/// The player's total after the award, S + A: "0" in red when it is 0 or less, else the sum in green.
Label AwardedTotal(int total, int award);
/// What is saved after the award: S + A, never below 0.
int AwardedSave(int total, int award);
/// A computer row's total after the award: the sum, green for a gain, red for a loss, unchanged at 0.
Label AiTotalAfter(int total, int change, const engine::Color& before);
/// A saved level index past the fifteenth level is replaced by one drawn from [kRandomLevelMin, kRandomLevelEnd).
inline constexpr int kLastOrderedLevel = 14, kRandomLevelMin = 0, kRandomLevelEnd = 12;

}  // namespace results_rules
