/*
 * Repeats Frame until it returns false; a failed SetUp goes straight to FinishSettings.
 */
#include "app/game_runner.hpp"

namespace brawl::app {

int GameRunner::Run() {
  if (!SetUp(status_)) return FinishSettings(status_);
  while (Frame()) {
  }
  return Finish();
}

}  // namespace brawl::app
