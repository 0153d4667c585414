#include "game/bot/PlayerBot.hpp"

#include <cmath>
#include <limits>

#include "engine/core/time.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input.hpp"
#include "game/match/AIController_Steering.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/results/siralama_manager.hpp"

namespace brawl::bot {

using engine::Vector2;
using engine::Vector3;

namespace {

// Frames between taps: a finger manages about ten taps a second.
constexpr int kTapGap = 6;
// A fresh grab press at most this often (the grab window itself lasts 0.4 s).
constexpr int kPressGap = 20;
// A punch's wind-up, strike and recovery take nearly half a second; a grab press waits for it.
constexpr int kPunchFrames = 30;
// After a throw tap, give the wind-up and the swing time before trying again.
constexpr int kThrowGap = 90;
constexpr int kStartTapGap = 120;
// A control that leads on (the end panel's continue, the results and unlock screens') is pressed once
// it has been on screen this long, as a player reading the screen would.
constexpr int kReadingFrames = 60;
constexpr int kEdgeSearchGap = 15;
constexpr int kEdgeDirections = 24;
constexpr float kEdgeStep = 0.5f;
constexpr float kEdgeSearchRadius = 12.0f;
constexpr float kProbeHeight = 3.0f;
constexpr float kProbeDepth = 12.0f;
constexpr uint32_t kFloorLayers = 1u << 0;
// The fighter never stops walking (about 4.5 m/s): this much floor ahead leaves room to turn away.
constexpr float kSafeRoom = 4.0f;
// A throw lets go about a second after the tap, and the fighter walks on meanwhile (about 4.3 m);
// tapping with this much floor ahead lets go a metre and a half short of the edge and still lands the
// victim beyond it.
constexpr float kThrowRoomMin = 6.0f;
constexpr float kThrowRoomMax = 10.0f;
constexpr float kThrowFacing = 15.0f;
// Walking drifts sideways: an edge this near on any side is too near.
constexpr float kSideRoom = 1.5f;
// A throw winding up walks on towards the edge; with less floor than this ahead it turns away.
constexpr float kLastRoom = 1.5f;
// The way out to a throw keeps this far from a hazard's reach where it can, as the opponents' ways do:
// a push zone at the rim knocked the bot down as it walked out and slid it off after its victim.
constexpr float kHazardMargin = 1.2f;

/// The horizontal unit direction of a yaw in degrees (0 = +Z, 90 = +X).
Vector3 HeadingOf(float yawDegrees) {
  float r = yawDegrees * engine::Mathf::Deg2Rad;
  return {std::sin(r), 0, std::cos(r)};
}

float AngleBetween(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

Vector3 BodyPosition(const PlayerController_A& f) {
  return f.hips ? f.hips->transform().position() : f.transform().position();
}

Vector3 Facing(const PlayerController_A& f) {
  return f.hips ? f.hips->transform().forward() : f.transform().forward();
}

/// Someone is still tied to the fighter's hands.
bool Holds(GameManager_A& gm, const PlayerController_A& me) {
  for (auto& f : gm.allPlayers)
    if (f && f->suanBeniTutan.get() == &me) return true;
  return false;
}

PlayerController_A* HumanOf(GameManager_A& gm) {
  if (gm.me) return gm.me.get();
  for (auto& f : gm.allPlayers)
    if (f && !f->isAI) return f.get();
  return nullptr;
}

}  // namespace

void Install(engine::World& world) { world.service<PlayerBot>(); }

Vector2 DragDirectionFor(float yawDegrees) {
  // The touch controller reads the facing angle from the drag as 90° minus the drag's screen angle.
  Vector3 heading = HeadingOf(yawDegrees);
  return {heading.x, heading.z};
}

float YawOf(Vector3 v) { return std::atan2(v.x, v.z) * engine::Mathf::Rad2Deg; }

PlayerBot::PlayerBot(engine::World& world) : world_(world) {}

void PlayerBot::FrameStart() {
  ++frame_;
  if (world_.activeScene().name != floorScene_) {
    floor_.reset();
    floorScene_ = world_.activeScene().name;
  }
  if (releaseNextFrame_) {
    releaseNextFrame_ = false;
    Release();
  }
  FeedSecondFinger();
  // A show of the host (an interstitial, a page, a video that has run out) covers the game: close it.
  if (engine::GameObject* close = HostShowClose()) {
    ReleaseIfDown();
    PressOnceRead(close);
    return;
  }
  GameManager_A* gm = GameManager_A::gameManager;
  if (!gm) {
    ReleaseIfDown();
    // The results and unlock screens: on to the next one (the unlock screen's is the skip).
    if (auto* screen = world_.FindObjectOfType<siralama_manager>()) PressOnceRead(screen->continueBtn.get());
    return;
  }
  if (!gm->gameStarted) {
    PressStartIfShown(*gm);
    return;
  }
  if (gm->gameOver) {
    ReleaseIfDown();
    PressOnceRead(gm->continueButton.get());
    return;
  }
  PlayerController_A* me = HumanOf(*gm);
  if (!playsFighter || !me || me->oldu || gm->gameOver || engine::Time::timeScale == 0.0f) {
    ReleaseIfDown();
    return;
  }
  Play(*gm, *me);
}

void PlayerBot::PressStartIfShown(GameManager_A& gm) {
  if (frame_ < nextStartTapFrame_ || down_ || !gm.baslangicPanel || !gm.baslangicPanel->activeInHierarchy()) return;
  engine::Transform* button = nullptr;
  for (engine::Transform* c : gm.baslangicPanel->transform().children())
    if (c->gameObject().name == "StartButton") button = c;
  if (!button || !button->gameObject().activeInHierarchy()) return;
  auto* events = world_.findService<engine::EventSystem>();
  auto centre = events ? events->ReferenceCentreOf(button->gameObject()) : std::nullopt;
  if (!centre) return;
  nextStartTapFrame_ = frame_ + kStartTapGap;
  Press(*centre);
  releaseNextFrame_ = true;
}

engine::GameObject* PlayerBot::HostShowClose() {
  for (const char* path : {"DesktopHost/Interstitial/Close", "DesktopHost/Page/Close", "DesktopHost/RewardedVideo/Close"}) {
    engine::GameObject* close = world_.Find(path);
    auto* button = close ? close->GetComponent<engine::Button>() : nullptr;
    if (button && close->activeInHierarchy() && button->interactable) return close;
  }
  return nullptr;
}

void PlayerBot::PressOnceRead(engine::GameObject* control) {
  if (!control || !control->activeInHierarchy()) {
    readingSince_ = -1;
    return;
  }
  if (readingSince_ < 0 || reading_.get() != control) {
    reading_ = control;
    readingSince_ = frame_;
  }
  if (down_ || frame_ - readingSince_ < kReadingFrames) return;
  auto* events = world_.findService<engine::EventSystem>();
  auto centre = events ? events->ReferenceCentreOf(*control) : std::nullopt;
  if (!centre) return;
  // Something over the control (the host's video, say) takes the finger: wait until it is gone.
  engine::GameObject* top = events->RaycastTopmost(engine::Canvas::ReferenceToScreen(*centre));
  while (top && top != control) top = top->transform().parent() ? &top->transform().parent()->gameObject() : nullptr;
  if (!top) return;
  readingSince_ = frame_;  // a control that stays is pressed again a while later
  Press(*centre);
  releaseNextFrame_ = true;
}

void PlayerBot::Play(GameManager_A& gm, PlayerController_A& me) {
  if (me.dustu || me.duvarda) {
    TapEveryFewFrames();
    return;
  }
  if (me.kaldiririyor) {
    CarryToEdge(gm, me);
    return;
  }
  Hunt(gm, me);
}

void PlayerBot::TapEveryFewFrames() {
  if (releaseNextFrame_ || frame_ < nextTapFrame_) return;
  ReleaseIfDown();
  nextTapFrame_ = frame_ + kTapGap;
  Press(anchor);
  releaseNextFrame_ = true;
}

void PlayerBot::Steer(float yawDegrees) {
  if (!down_) {
    Press(anchor);
    steeredYaw_ = 1000.0f;
  }
  if (AngleBetween(yawDegrees, steeredYaw_) < 3.0f) return;
  steeredYaw_ = yawDegrees;
  Vector2 dir = DragDirectionFor(yawDegrees);
  Move({anchor.x + dir.x * dragReach, anchor.y + dir.y * dragReach});
}

void PlayerBot::CarryToEdge(GameManager_A& gm, PlayerController_A& me) {
  if (releaseNextFrame_) return;
  Vector3 at = BodyPosition(me);
  float facing = YawOf(Facing(me));
  if (!Holds(gm, me)) {
    // Thrown (or the victim got away): the thrower walks on towards the edge, so turn back at once.
    Steer(OpenYaw(at, facing));
    return;
  }
  if (frame_ < nextPressFrame_) {
    // The throw is winding up: keep the heading it was aimed at, unless it would walk off the edge
    // before the hands let go.
    if (RoomAhead(at, facing) < kLastRoom) Steer(OpenYaw(at, facing));
    return;
  }
  float room = RoomAhead(at, facing);
  if (room >= kThrowRoomMin && room <= kThrowRoomMax && frame_ >= nextAimFrame_ &&
      AngleBetween(aimYaw_, facing) < kThrowFacing) {
    // A quick tap while lifting throws: the press arms it, the release inside a second fires it.
    ReleaseIfDown();
    Press(anchor);
    releaseNextFrame_ = true;
    nextPressFrame_ = frame_ + kThrowGap;
    return;
  }
  if (frame_ >= nextAimFrame_) {
    aimYaw_ = ThrowYaw(at, facing);
    nextAimFrame_ = frame_ + kEdgeSearchGap;
  }
  Steer(aimYaw_);
}

float PlayerBot::ThrowYaw(Vector3 from, float facing) {
  // The nearest turn to an edge far enough ahead to let go short of it; none near (a corner, or the
  // edge too close): the most open way, to come round again.
  // A way out past a hazard is taken only when there is no other.
  float best = 1000.0f;
  bool bestClear = false;
  for (int k = 0; k < kEdgeDirections; ++k) {
    float yaw = 360.0f / kEdgeDirections * k;
    float room = RoomAhead(from, yaw);
    if (room < kThrowRoomMin + 0.5f || room > kThrowRoomMax - 0.5f) continue;
    bool clear = ClearOfHazards(from, yaw, room);
    if (best > 999.0f || (clear && !bestClear) ||
        (clear == bestClear && AngleBetween(yaw, facing) < AngleBetween(best, facing))) {
      best = yaw;
      bestClear = clear;
    }
  }
  return best > 999.0f ? OpenYaw(from, facing) : best;
}

bool PlayerBot::ClearOfHazards(Vector3 from, float yawDegrees, float distance) {
  const ai_steering::KeepOuts& hazards = world_.service<engine::NavigationWorld>().CarvedOutlines();
  if (hazards.empty()) return true;
  ai_steering::Settings settings;
  settings.hazardMargin = kHazardMargin;
  settings.lookAhead = distance;
  return ai_steering::Room([](Vector3) { return true; }, from, yawDegrees, settings, hazards) >= distance;
}

float PlayerBot::RoomAhead(Vector3 from, float yawDegrees) {
  if (!GroundBelow(from)) return std::numeric_limits<float>::max();
  Vector3 dir = HeadingOf(yawDegrees);
  for (float d = kEdgeStep; d <= kEdgeSearchRadius; d += kEdgeStep)
    if (!GroundBelow(from + dir * d)) return d;
  return kEdgeSearchRadius;
}

float PlayerBot::OpenYaw(Vector3 from, float facing) {
  // The most floor ahead, and of equally open ways the one needing the least turn.
  float bestYaw = facing, bestScore = -std::numeric_limits<float>::max();
  for (int k = 0; k < kEdgeDirections; ++k) {
    float yaw = 360.0f / kEdgeDirections * k;
    float score = std::min(RoomAhead(from, yaw), kEdgeSearchRadius) - 0.01f * AngleBetween(yaw, facing);
    if (score > bestScore) {
      bestScore = score;
      bestYaw = yaw;
    }
  }
  return bestYaw;
}

bool PlayerBot::GroundBelow(Vector3 at) { return Floor(at).FloorBelow(at); }

FloorMap& PlayerBot::Floor(Vector3 standingAt) {
  // Seen from the fighter standing, the rays reach the floors it could walk or fall onto. Only the
  // floor layer counts, so a fighter passing under a spot cannot be taken for floor.
  if (!floor_) floor_.emplace(world_, FloorProbe{kFloorLayers, standingAt.y + kProbeHeight, kProbeDepth});
  return *floor_;
}

void PlayerBot::Hunt(GameManager_A& gm, PlayerController_A& me) {
  Vector3 at = BodyPosition(me);
  float facing = YawOf(Facing(me));
  PlayerController_A* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (auto& ref : gm.allPlayers) {
    PlayerController_A* f = ref.get();
    // A fighter that is down, lifting or already held cannot be grabbed. The last opponent, its hands
    // empty but its lift not yet over (an opponent's lift ends a second after the let-go), is worth
    // staying after: walking off and coming back head-on, a grown bot that the opponent could not lift
    // met the opponent's grab first every time, escaped, and was taken again for minutes.
    if (!f || f == &me || f->dustu || f->oldu || f->suanBeniTutan) continue;
    bool lastOne = gm.allPlayers.size() == 2;
    if (f->kaldiririyor && (!lastOne || f->kollarhavada || Holds(gm, *f))) continue;
    Vector3 d = BodyPosition(*f) - at;
    d.y = 0;
    // Turning costs ground too: a fighter ahead is nearer than one as far behind.
    float cost = d.magnitude() * (1.0f + AngleBetween(YawOf(d), facing) / 180.0f);
    if (cost < bestCost) {
      bestCost = cost;
      best = f;
    }
  }
  if (releaseNextFrame_) return;
  if (frame_ >= nextEdgeSearchFrame_) {
    edge_ = NearestEdge(at);
    nextEdgeSearchFrame_ = frame_ + kEdgeSearchGap;
  }
  bool edgeBeside = edge_ && (*edge_ - at).magnitude() < kSideRoom;
  if (!best) {
    if (edgeBeside || RoomAhead(at, facing) < kSafeRoom) Steer(ClearYaw(at, facing));
    else ReleaseIfDown();
    return;
  }
  Vector3 to = BodyPosition(*best) - at;
  to.y = 0;
  float yaw = YawOf(to);
  // A grab comes first: punches fill the gaps between presses. (Punching whenever someone stood in
  // reach held every press back, and the bot traded blows for minutes without ever throwing.)
  if (to.magnitude() < grabDistance && AngleBetween(yaw, facing) < grabAngle && frame_ >= nextPressFrame_ &&
      !best->kaldiririyor) {
    // A fresh press opens the grab window; keep the finger down so the drag goes on from there.
    ReleaseIfDown();
    Press(anchor);
    steeredYaw_ = 1000.0f;
    nextPressFrame_ = frame_ + kPressGap;
  } else if (Strike(me)) {
    // A punch holds the next grab press back until its arm is home again.
    nextPressFrame_ = std::max(nextPressFrame_, frame_ + kPunchFrames);
  }
  Steer(ClearYaw(at, yaw));
}

float PlayerBot::ClearYaw(Vector3 from, float wanted) {
  // The opponents' own rule: the wanted heading while it keeps clear of the edges, else the nearest
  // that does, else the most open.
  ai_steering::Settings settings;
  settings.edgeMargin = kSideRoom;
  settings.lookAhead = kSafeRoom;
  return ai_steering::SafeYaw([this](Vector3 p) { return GroundBelow(p); }, from, wanted, settings);
}

std::optional<Vector3> PlayerBot::NearestEdge(Vector3 from) {
  // With no floor anywhere there is no edge to keep clear of, only open space.
  if (!Floor(from).anyFloor()) return std::nullopt;
  std::optional<Vector3> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (int k = 0; k < kEdgeDirections; ++k) {
    Vector3 dir = HeadingOf(360.0f / kEdgeDirections * k);
    for (float d = kEdgeStep; d <= kEdgeSearchRadius && d < bestDistance; d += kEdgeStep) {
      if (GroundBelow(from + dir * d)) continue;
      bestDistance = d;
      best = from + dir * d;
      break;
    }
  }
  return best;
}

void PlayerBot::Press(Vector2 reference) {
  engine::Input::PushPointer({engine::PointerInput::Type::Press, engine::Canvas::ReferenceToScreen(reference), 0});
  down_ = true;
  at_ = reference;
}

void PlayerBot::Move(Vector2 reference) {
  engine::Input::PushPointer({engine::PointerInput::Type::Move, engine::Canvas::ReferenceToScreen(reference), 0});
  at_ = reference;
}

void PlayerBot::Release() {
  if (!down_) return;
  engine::Input::PushPointer({engine::PointerInput::Type::Release, engine::Canvas::ReferenceToScreen(at_), 0});
  down_ = false;
}

void PlayerBot::ReleaseIfDown() { Release(); }

}  // namespace brawl::bot
