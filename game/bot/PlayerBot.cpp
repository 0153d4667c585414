#include "game/bot/PlayerBot.hpp"

#include <cmath>
#include <limits>

#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"

namespace brawl::bot {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDegrees = 57.29578f;
// Frames between taps: a finger manages about ten taps a second.
constexpr int kTapGap = 6;
// A fresh grab press at most this often (the grab window itself lasts 0.4 s).
constexpr int kPressGap = 30;
// After a throw tap, give the wind-up and the swing time before trying again.
constexpr int kThrowGap = 90;
constexpr int kStartTapGap = 120;
constexpr int kEdgeSearchGap = 15;
constexpr int kEdgeDirections = 24;
constexpr float kEdgeStep = 0.5f;
constexpr float kEdgeSearchRadius = 12.0f;
constexpr float kProbeHeight = 3.0f;
constexpr float kProbeDepth = 12.0f;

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
  float r = yawDegrees / kDegrees;
  return {std::sin(r), std::cos(r)};
}

float YawOf(Vector3 v) { return std::atan2(v.x, v.z) * kDegrees; }

PlayerBot::PlayerBot(engine::World& world) : world_(world) {}

void PlayerBot::FrameStart() {
  ++frame_;
  if (releaseNextFrame_) {
    releaseNextFrame_ = false;
    Release();
  }
  GameManager_A* gm = GameManager_A::gameManager;
  if (!gm) {
    ReleaseIfDown();
    return;
  }
  if (!gm->gameStarted) {
    PressStartIfShown(*gm);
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

void PlayerBot::Play(GameManager_A& gm, PlayerController_A& me) {
  if (me.dustu || me.duvarda) {
    TapEveryFewFrames();
    return;
  }
  if (me.kaldiririyor) {
    CarryToEdge(me);
    return;
  }
  edge_.reset();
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

void PlayerBot::CarryToEdge(PlayerController_A& me) {
  if (releaseNextFrame_) return;
  Vector3 at = BodyPosition(me);
  if (!edge_ || frame_ >= nextEdgeSearchFrame_) {
    edge_ = NearestEdge(at);
    nextEdgeSearchFrame_ = frame_ + kEdgeSearchGap;
  }
  if (!edge_) return;
  Vector3 toEdge = *edge_ - at;
  toEdge.y = 0;
  float yaw = YawOf(toEdge);
  bool facing = AngleBetween(yaw, YawOf(Facing(me))) < throwAngle;
  if (facing && toEdge.magnitude() < throwDistance && frame_ >= nextPressFrame_) {
    // A quick tap while lifting throws: the press arms it, the release inside a second fires it.
    ReleaseIfDown();
    Press(anchor);
    releaseNextFrame_ = true;
    nextPressFrame_ = frame_ + kThrowGap;
    return;
  }
  Steer(yaw);
}

void PlayerBot::Hunt(GameManager_A& gm, PlayerController_A& me) {
  Vector3 at = BodyPosition(me);
  PlayerController_A* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (auto& ref : gm.allPlayers) {
    PlayerController_A* f = ref.get();
    if (!f || f == &me || f->dustu || f->oldu) continue;
    Vector3 d = BodyPosition(*f) - at;
    d.y = 0;
    if (d.magnitude() < bestDistance) {
      bestDistance = d.magnitude();
      best = f;
    }
  }
  if (!best) {
    ReleaseIfDown();
    return;
  }
  if (releaseNextFrame_) return;
  Vector3 to = BodyPosition(*best) - at;
  if (bestDistance < grabDistance && frame_ >= nextPressFrame_) {
    // A fresh press opens the grab window; keep the finger down so the drag goes on from there.
    ReleaseIfDown();
    Press(anchor);
    steeredYaw_ = 1000.0f;
    nextPressFrame_ = frame_ + kPressGap;
  }
  Steer(YawOf(to));
}

std::optional<Vector3> PlayerBot::NearestEdge(Vector3 from) {
  auto* physics = world_.findService<engine::PhysicsWorld>();
  if (!physics) return std::nullopt;
  std::optional<Vector3> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (int k = 0; k < kEdgeDirections; ++k) {
    float r = 360.0f / kEdgeDirections * k / kDegrees;
    Vector3 dir{std::sin(r), 0, std::cos(r)};
    for (float d = kEdgeStep; d <= kEdgeSearchRadius && d < bestDistance; d += kEdgeStep) {
      Vector3 probe = from + dir * d;
      probe.y = from.y + kProbeHeight;
      auto hit = physics->Raycast(probe, Vector3{0, -1, 0}, kProbeDepth, engine::kDefaultRaycastLayers,
                                  engine::QueryTriggerInteraction::Ignore);
      if (hit) continue;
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
