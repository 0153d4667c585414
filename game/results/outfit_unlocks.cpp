/*
 * Reads and writes the saved unlock flags, one integer per outfit. Unlocking sets the first zero
 * flag to 1, so outfits open in number order.
 */
#include "game/results/outfit_unlocks.hpp"

#include "engine/prefs/player_prefs.hpp"
#include "game/match/PrefManager.hpp"
#include "game/results/outfit_palette.hpp"

using engine::PlayerPrefs;

namespace outfit_unlocks {

std::optional<int> NextLockedOutfit() {
  for (int outfit = 1; outfit < outfit_palette::kOutfitCount; ++outfit) {
    std::string key = PrefKeys::Model(outfit);
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 0);
    // With outfits 1 to 3 unlocked this returns 4 and leaves the later keys unread.
    if (PlayerPrefs::GetInt(key) == 0) return outfit;
  }
  return std::nullopt;
}

std::optional<int> UnlockNextOutfit() {
  auto next = NextLockedOutfit();
  if (next) PlayerPrefs::SetInt(PrefKeys::Model(*next), 1);
  return next;
}

}  // namespace outfit_unlocks
