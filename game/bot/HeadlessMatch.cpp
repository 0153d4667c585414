#include "game/bot/HeadlessMatch.hpp"

#include "game/platform_services.hpp"

#include <algorithm>
#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input.hpp"
#include "game/bot/PlayerBot.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/trace/fighter_trace.hpp"

namespace brawl::bot {

using namespace engine;

namespace {

// Start panel, waiting panel and countdown take a few seconds before play; allow for them on top.
constexpr double kStartAllowance = 30.0;
// The play time is the limit; frames are only capped against a world frozen for good. A kick's slow
// motion plays 0.1 s of the match over 2 s of frames, so a match full of kicks takes far more frames
// than seconds of play (one stopped by a cap of one frame per frame time at 147 s of play).
constexpr double kFramesPerPlayFrame = 4.0;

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
    if (out_.started) {
      out_.playSeconds = Time::time - startTime_;
      Track(*gm);
    }
    PlayerController_A* me = gm->me.get();
    if (me) {
      seenPlayer_ = true;
      out_.playerEliminations = me->myScore;
    }
    if (out_.playerPlace == 0 && PlayerIsOut(*gm, me)) {
      out_.playerPlace = count + 1;
      out_.playerOutSeconds = out_.playSeconds;
    }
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

  struct Tracked {
    engine::Ref<PlayerController_A> fighter;
    int number = 0;
    double lastHeld = -std::numeric_limits<double>::infinity();
    // Height of its pivot when first seen (standing at its spawn), and the last time it was no lower
    // than kBelowFloorMetres beneath it.
    float startHeight = 0;
    double lastOnFloor = 0;
    bool out = false;
    // Strikes it had started when last seen (an edge may destroy it).
    int strikes = 0;
  };

 public:
  /// Punches, headbutts and kicks every fighter seen has started.
  int Strikes() const {
    int sum = 0;
    for (auto& t : tracked_) sum += t.strikes;
    return sum;
  }

 private:

  /// Follows every registered fighter: when it was last held, and the frame it left (marked out, or
  /// gone with its edge's destroy).
  void Track(const GameManager_A& gm) {
    for (auto& f : gm.allPlayers)
      if (f && std::none_of(tracked_.begin(), tracked_.end(), [&](const Tracked& t) { return t.fighter == f; }))
        tracked_.push_back({f, f->number, -std::numeric_limits<double>::infinity(), f->transform().position().y,
                            out_.playSeconds});
    for (auto& t : tracked_) {
      if (t.out) continue;
      PlayerController_A* f = t.fighter.get();
      if (f && f->suanBeniTutan) t.lastHeld = out_.playSeconds;
      if (f && f->transform().position().y >= t.startHeight - kBelowFloorMetres) t.lastOnFloor = out_.playSeconds;
      if (f) t.strikes = f->vurusSayisi;
      if (f && !f->oldu) continue;
      t.out = true;
      out_.eliminations.push_back({t.number, out_.playSeconds, out_.playSeconds - t.lastHeld <= kHeldWindowSeconds,
                                   t.lastOnFloor - t.lastHeld <= kHeldWindowSeconds});
    }
  }

  MatchOutcome& out_;
  double startTime_ = 0;
  bool seenPlayer_ = false;
  std::vector<Tracked> tracked_;
};

/// The fighters' state frame by frame, in the columns of the game's own trace.
class TraceWriter {
 public:
  explicit TraceWriter(const std::string& path) {
    if (path.empty()) return;
    file_.open(path);
    file_ << "frame,time,scene";
    for (auto& c : brawl::FighterTraceColumns()) file_ << ',' << c;
    file_ << '\n';
  }
  void Frame(World& world, long frame) {
    if (!file_.is_open()) return;
    std::string scene = SceneManager::Get().GetActiveScene().name;
    for (auto& row : brawl::FighterTraceRows(world)) {
      file_ << frame << ',' << fmt::format("{:.4f}", Time::time) << ',' << scene;
      for (auto& v : row) file_ << ',' << v;
      file_ << '\n';
    }
  }

 private:
  std::ofstream file_;
};

}  // namespace

bool ActivateEveryOpponent() {
  GameManager_A* gm = GameManager_A::gameManager;
  // The player's fighter is shown as the countdown begins: the opponents' own moment to come in.
  if (!gm || !gm->player || !gm->player->activeSelf()) return false;
  for (auto& opponent : gm->digerOyuncular)
    if (opponent && !opponent->activeSelf()) opponent->SetActive(true);
  return true;
}

MatchOutcome RunHeadlessMatch(const MatchSetup& setup) {
  MatchOutcome out;
  if (!Prepare(setup)) return out;
  auto wallStart = std::chrono::steady_clock::now();
  {
    auto world = std::make_unique<World>();
    InstallServices(*world, setup.botPlays);
    out.loaded = SceneManager::Get().LoadNow(setup.scene);
    Observer observer(out);
    TraceWriter trace(setup.tracePath);
    const float step = 1.0f / static_cast<float>(std::max(1, setup.fps));
    const long startLimit = static_cast<long>((setup.maxPlaySeconds + kStartAllowance) * setup.fps);
    const long limit = static_cast<long>(startLimit * kFramesPerPlayFrame);
    bool opponentsOn = false;
    std::vector<double> playFrames;
    for (long frame = 0; out.loaded && frame < limit && (out.started || frame < startLimit); ++frame) {
      auto frameStart = std::chrono::steady_clock::now();
      if (setup.allOpponents && !opponentsOn) opponentsOn = ActivateEveryOpponent();
      world->BeginFrame();
      Input::BeginFrame();
      world->service<EventSystem>().Process();
      world->Simulate(step);
      world->EndFrame();
      if (out.started)
        playFrames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
      trace.Frame(*world, frame);
      out.ended = observer.AfterFrame();
      if (out.ended || out.playSeconds >= setup.maxPlaySeconds) break;
    }
    out.simulatedSeconds = Time::time;
    if (!playFrames.empty()) {
      auto middle = playFrames.begin() + static_cast<long>(playFrames.size() / 2);
      std::nth_element(playFrames.begin(), middle, playFrames.end());
      out.medianFrameSeconds = *middle;
    }
    out.strikes = observer.Strikes();
  }
  GameManager_A::gameManager = nullptr;
  out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  PlayerPrefs::Close();
  Time::Reset();
  return out;
}

}  // namespace brawl::bot
