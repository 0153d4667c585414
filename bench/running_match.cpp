/*
 * Loads the project settings and Level1 into the caller's world, starts the game through its
 * manager and advances it with the caller's frame function until play is under way.
 */
#include "bench/running_match.hpp"

#include <string>
#include <vector>

#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/bot/PlayerBot.hpp"
#include "game/match/GameManager_A.hpp"

namespace brawl::bench {

bool StartRunningMatch(engine::World& world, const std::function<void()>& frame, bool botPlays) {
  std::vector<std::string> faults;
  engine::ProjectSettings::Get().Load(engine::Assets::root() + "/project.json", faults);
  GameManager_A::firstt = false;
  if (botPlays) bot::Install(world);
  world.service<engine::SceneManager>().LoadNow("Level1");
  GameManager_A* gm = GameManager_A::gameManager;
  if (!gm) return false;
  gm->StartGame();
  // Gives the countdown at most 720 frames, 12 s at 60 a second, so a game that does not start
  // cannot hang the caller.
  for (int i = 0; i < 60 * 12 && !gm->gameStarted; ++i) frame();
  for (int i = 0; i < 120; ++i) frame();
  return gm->gameStarted && gm->allPlayers.size() >= 2;
}

}  // namespace brawl::bench
