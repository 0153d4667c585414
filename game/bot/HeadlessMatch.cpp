#include "game/bot/HeadlessMatch.hpp"

#include "game/platform_services.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input.hpp"
#include "game/bot/PlayerBot.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"

namespace brawl::bot {

using namespace engine;

namespace {

// Start panel, waiting panel and countdown take a few seconds before play; allow for them on top.
constexpr double kStartAllowance = 30.0;

bool Prepare(const MatchSetup& setup) {
  if (Assets::root().empty()) Assets::SetRoot(std::string(BRAWL_SOURCE_DIR) + "/assets");
  std::vector<std::string> faults;
  if (!ProjectSettings::Get().Load(Assets::root() + "/project.json", faults)) {
    for (auto& f : faults) Log::Error(f);
    return false;
  }
  Random::InitState(setup.seed);
  PlayerPrefs::Open(setup.prefsPath.empty() ? PlayerPrefs::DefaultPath() : setup.prefsPath);
  Input::SetWindowSize({540, 960});
  Time::Reset();
  // Stay in the scene asked for: the first match manager of a run would jump to the saved level.
  GameManager_A::firstt = false;
  return true;
}

void InstallServices(World& world, bool botPlays) {
  brawl::InstallPlatformServices(world, true);
  Install(world);
  world.service<PlayerBot>().playsFighter = botPlays;
}

class Observer {
 public:
  explicit Observer(MatchOutcome& out) : out_(out) {}
  /// After each frame; true once the match is decided.
  bool AfterFrame() {
    GameManager_A* gm = GameManager_A::gameManager;
    if (!gm) return false;
    int count = static_cast<int>(gm->allPlayers.size());
    if (gm->gameStarted && !out_.started) {
      out_.started = true;
      startTime_ = Time::time;
    }
    out_.fighters = std::max(out_.fighters, count);
    out_.fightersLeft = count;
    if (out_.started) out_.playSeconds = Time::time - startTime_;
    PlayerController_A* me = gm->me.get();
    if (me) {
      seenPlayer_ = true;
      out_.playerEliminations = me->myScore;
    }
    if (out_.playerPlace == 0 && PlayerIsOut(*gm, me)) out_.playerPlace = count + 1;
    bool decided = out_.started && out_.fighters > 1 && (count == 1 || gm->gameOver);
    if (decided && out_.playerPlace == 0 && me) out_.playerPlace = 1;
    return decided;
  }

 private:
  /// An edge destroys the fighter it takes in the same frame, so a fighter that has gone counts as out
  /// as well as one marked out; either way it has already left the list of those still in.
  bool PlayerIsOut(const GameManager_A& gm, const PlayerController_A* me) const {
    if (!seenPlayer_) return false;
    if (!me) return true;
    if (!me->oldu) return false;
    return std::find(gm.allPlayers.begin(), gm.allPlayers.end(), me) == gm.allPlayers.end();
  }

  MatchOutcome& out_;
  double startTime_ = 0;
  bool seenPlayer_ = false;
};

}  // namespace

MatchOutcome RunHeadlessMatch(const MatchSetup& setup) {
  MatchOutcome out;
  if (!Prepare(setup)) return out;
  auto wallStart = std::chrono::steady_clock::now();
  {
    auto world = std::make_unique<World>();
    InstallServices(*world, setup.botPlays);
    out.loaded = SceneManager::Get().LoadNow(setup.scene);
    Observer observer(out);
    const float step = 1.0f / static_cast<float>(std::max(1, setup.fps));
    const long limit = static_cast<long>((setup.maxPlaySeconds + kStartAllowance) * setup.fps);
    for (long frame = 0; out.loaded && frame < limit; ++frame) {
      world->BeginFrame();
      Input::BeginFrame();
      world->service<EventSystem>().Process();
      world->Simulate(step);
      world->EndFrame();
      out.ended = observer.AfterFrame();
      if (out.ended || out.playSeconds >= setup.maxPlaySeconds) break;
    }
    out.simulatedSeconds = Time::time;
  }
  GameManager_A::gameManager = nullptr;
  out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  PlayerPrefs::Close();
  Time::Reset();
  return out;
}

}  // namespace brawl::bot
