#include "app/game_runner.hpp"

namespace brawl::app {

int GameRunner::Run() {
  if (!SetUp(status_)) return status_;
  while (Frame()) {
  }
  return status_;
}

}  // namespace brawl::app
