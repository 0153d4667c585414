#pragma once
// Which outfit unlocks next: the unlock scene shows it and the rewarded video after a match unlocks it.
// Outfit k is unlocked while "model" + (k + 1) is nonzero; outfit 0 always is.

#include <optional>

namespace outfit_unlocks {

/// The first locked outfit (1 to 25), walking "model2" to "model26" in order and storing 0 under each
/// absent key it passes; none when every outfit is unlocked.
std::optional<int> NextLockedOutfit();
/// Unlocks the next locked outfit and returns it; none (and nothing changes) when all are unlocked.
std::optional<int> UnlockNextOutfit();

}  // namespace outfit_unlocks
