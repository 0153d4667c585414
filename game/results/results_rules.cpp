/*
 * Turns totals and changes passed in by the caller into label texts, colours and the score to
 * save, touching neither settings nor screen.
 */
#include "game/results/results_rules.hpp"

namespace results_rules {

std::optional<Label> ChangeLabel(int change) {
  if (change > 0) return Label{"+" + std::to_string(change), kGain};
  if (change < 0) return Label{std::to_string(change), kLoss};
  return std::nullopt;
}

Label AwardedTotal(int total, int award) {
  int sum = total + award;
  if (sum <= 0) return {"0", kLoss};
  return {std::to_string(sum), kGain};
}

// Same cut-off as AwardedTotal: 10 with an award of -20 saves 0.
int AwardedSave(int total, int award) { return total + award <= 0 ? 0 : total + award; }

Label AiTotalAfter(int total, int change, const engine::Color& before) {
  engine::Color colour = change > 0 ? kGain : change < 0 ? kLoss : before;
  return {std::to_string(total + change), colour};
}

}  // namespace results_rules
