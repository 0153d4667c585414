/*
 * Ignores Commit's result at frame end, since unwritten changes stay pending.
 */
#include "engine/prefs/prefs_service.hpp"

#include "engine/prefs/player_prefs.hpp"

namespace engine {

void PrefsService::EndFrame() { PlayerPrefs::Commit(); }

}  // namespace engine
