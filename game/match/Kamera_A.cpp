#include "game/match/Kamera_A.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/device/device.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_fitter.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/graphic.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"

using engine::Time;
using engine::Vector3;

namespace {
// The grid the chase shot measures its sky on, the steps it leans by, and how often (in frames) it
// asks again how far to lean: each ask measures a grid or more, each ray marched over the floor map.
constexpr int kSkyColumns = 8, kSkyRows = 14;
constexpr float kLeanStep = 0.125f;
constexpr int kLeanStretch = 4;  // steps the search strides over before it looks step by step
// Where no lean is clear, leaning further (the player higher on the screen) is worth it only for this
// much less sky: four rays of the grid, over a thirtieth of the screen.
constexpr float kWorthLeaning = 4.0f / (kSkyColumns * kSkyRows);
// Where none was clear last time, the least sky changes little from frame to frame and its search
// looks at every step: it is asked less often.
constexpr int kLeanEveryFramesUnclear = 12;
constexpr int kLeanEveryFrames = 4;
}  // namespace

void Kamera_A::Start() {
  if (initialCameraPoint)
    transform().SetPositionAndRotation(initialCameraPoint->position(), initialCameraPoint->rotation());
  if (player) offset = transform().position() - player->transform().position();
  if (kamera_ilk) offset2 = transform().position() - kamera_ilk->transform().position();
  heading_ = transform().eulerAngles().y;
  // The overview keeps the scene's own look at the arena: from afar and low, it shows all of it.
  overviewPitch_ = engine::Mathf::DeltaAngle(0.0f, transform().eulerAngles().x);
}

bool Kamera_A::ScorePanelShown() const {
  GameManager_A* gm = GameManager_A::gameManager;
  if (!gm || !gm->score) return false;
  engine::Transform* panel = gm->score->transform().parent();
  return panel && panel->gameObject().activeSelf();
}

void Kamera_A::MoveTo(Vector3 p) {
  if (auto* body = GetComponent<engine::Rigidbody>(); body && body->isKinematic()) body->MovePosition(p);
  else transform().SetPosition(p);
}

camera_framing::View Kamera_A::ViewAt(float pitch) const {
  camera_framing::View view;
  view.rotation = engine::Quaternion::Euler(pitch, heading_, 0);
  if (auto* cam = GetComponent<engine::Camera>()) {
    view.fieldOfView = cam->fieldOfView;
    if (cam->aspect() > 0) view.aspect = cam->aspect();
  }
  return view;
}

std::vector<Vector3> Kamera_A::FramedFighters(const PlayerController_A& fighter) const {
  GameManager_A* gm = GameManager_A::gameManager;
  std::vector<std::pair<float, Vector3>> nearest;
  std::vector<Vector3> framed;
  if (!gm) return framed;
  const Vector3 at = fighter.transform().position();
  for (auto& ref : gm->allPlayers) {
    PlayerController_A* other = ref.get();
    if (!other || other == &fighter || other->oldu) continue;
    Vector3 p = other->transform().position();
    auto* body = other->body();
    // A fighter the player holds or has just thrown is followed through its flight, however far.
    bool flying = other->enSonTutan.get() == &fighter && body && body->velocity().magnitude() > 3.0f;
    if (other->suanBeniTutan.get() == &fighter || flying) framed.push_back(p);
    else if (float d = Vector3::Distance(p, at); d <= frameRadius) nearest.push_back({d, p});
  }
  std::sort(nearest.begin(), nearest.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < nearest.size() && static_cast<int>(i) < framedOpponents; ++i) framed.push_back(nearest[i].second);
  return framed;
}

Vector3 Kamera_A::ChaseAim(const PlayerController_A& fighter) const {
  Vector3 at = fighter.transform().position();
  // The follow trails its goal by about velocity / speed; aiming that far ahead keeps the player where
  // the shot puts it while it walks.
  if (auto* body = fighter.body(); body && speed > 0) {
    Vector3 v = body->velocity();
    at += Vector3(v.x, 0, v.z) / speed;
  }
  return at;
}

Kamera_A::Shot Kamera_A::ChaseShot(Vector3 at, const std::vector<Vector3>& framed, Lean lean) const {
  namespace Mathf = engine::Mathf;
  constexpr float kLowerThird = 1.0f / 3.0f;
  const float steps = lean.steps;
  const float tilt = Mathf::Clamp01(steps), higher = Mathf::Clamp01(steps - 1), closer = Mathf::Clamp01(steps - 2),
              highest = Mathf::Clamp01(steps - 3);
  const float cut = closer * std::max(chaseNear - chaseClosest, 0.0f);
  const float third = std::max(kLowerThird, playerOnScreen);
  camera_framing::ChaseSettings settings;
  settings.playerHeight = highest > 0 ? Mathf::Lerp(third, std::max(highestPlayer, third), highest)
                                      : Mathf::Lerp(playerOnScreen, third, higher);
  settings.playerAcross = std::clamp(lean.aside, -1.0f, 1.0f) * playerAside;
  settings.nearDistance = chaseNear - cut;
  settings.farDistance = std::max(chaseFar - cut, settings.nearDistance);
  settings.lowest = framedLowest;
  settings.highest = framedHighest;
  const camera_framing::View view = ViewAt(Mathf::Lerp(chasePitch, std::max(steepestPitch, chasePitch), tilt));
  return {camera_framing::ChasePosition(view, at, framed, settings), view.rotation};
}

float Kamera_A::AllowedSky() const {
  // A row of the grid meets or misses the floor's edge by up to a row's height: over half a row to spare
  // keeps the sky within maxSky however the edge falls between the rows.
  return maxSky - 0.6f / kSkyRows;
}

bool Kamera_A::IsClear(const Shot& shot) const {
  return SkyFraction(shot, kSkyColumns, kSkyRows, AllowedSky()) <= AllowedSky();
}

Kamera_A::Lean Kamera_A::LeanAwayFromSky(Vector3 at, const std::vector<Vector3>& framed, Lean from, bool* clearOut) const {
  const float allowed = AllowedSky();
  // Only whether a shot is clear, or shows less than the least so far, matters: a measure stops as
  // soon as it has seen more than that.
  auto sky = [&](Lean lean, float atMost) {
    return SkyFraction(ChaseShot(at, framed, lean), kSkyColumns, kSkyRows, atMost);
  };
  from.steps = std::clamp(from.steps, 0.0f, kMostLean);
  from.aside = std::clamp(from.aside, -1.0f, 1.0f);
  float least = sky(from, 1.0f);
  if (clearOut) *clearOut = least <= allowed;
  if (least <= allowed) {
    // Perhaps less would do now: the player back in the middle, or one step less, and only onto a
    // shot that is clear itself.
    if (from.aside != 0 && sky({from.steps, 0}, allowed) <= allowed) return {from.steps, 0};
    Lean less{std::max(from.steps - kLeanStep, 0.0f), from.aside};
    return less.steps < from.steps && sky(less, allowed) <= allowed ? less : from;
  }
  // The side the player would stand to: the one that leaves the less void beside it.
  Lean leastAt = from, clear{-1, 0};
  float side = std::copysign(1.0f, from.aside);
  if (from.aside == 0) {
    const float right = sky({from.steps, 1}, 1.0f), left = sky({from.steps, -1}, 1.0f);
    side = right <= left ? 1.0f : -1.0f;
    if (std::min(right, left) <= allowed) {
      if (clearOut) *clearOut = true;
      return {from.steps, side};
    }
    if (std::min(right, left) < least - kWorthLeaning) least = std::min(right, left), leastAt = {from.steps, side};
  }
  // Leaning does not always show less sky (in a corner a steeper, nearer look sees more of the void
  // beside and behind), so the steps ahead are all looked at, the player in the middle first: every
  // few steps, and then step by step back over the stretch before the first clear one (or about the
  // least), which finds the least clear lean unless the clear ones are fewer than a stretch apart.
  if (clearOut) *clearOut = false;
  auto look = [&](float steps) {
    for (Lean lean : {Lean{steps, 0}, Lean{steps, side}}) {
      if (lean.steps == from.steps) continue;  // measured above
      const float shown = sky(lean, least);
      if (shown <= allowed) {
        if (clearOut) *clearOut = true;
        return clear = lean, true;
      }
      if (shown < least - kWorthLeaning) least = shown, leastAt = lean;
    }
    return false;
  };
  const float stretch = kLeanStretch * kLeanStep;
  float steps = from.steps;
  while (steps < kMostLean - 1e-4f && !look(steps = std::min(steps + stretch, kMostLean))) {}
  const float around = clear.steps >= 0 ? clear.steps : leastAt.steps;
  for (float s = std::max(around - stretch, from.steps) + kLeanStep; s < around - 1e-4f; s += kLeanStep)
    if (look(s)) return clear;
  if (clear.steps >= 0) return clear;
  for (float s = around + kLeanStep; s < std::min(around + stretch, kMostLean + kLeanStep) - 1e-4f; s += kLeanStep)
    if (look(s)) return clear;
  // None ahead is clear (the player over the very edge): the one that shows the least.
  return leastAt;
}

Kamera_A::Lean Kamera_A::SettledLean(Vector3 at, const std::vector<Vector3>& framed, Lean from) const {
  // Each ask moves a few steps at most; asked again from its own answer, it comes to rest within the
  // number of steps there are, going up and then back.
  constexpr int kMostAsks = 2 * static_cast<int>(kMostLean / kLeanStep) + 2;
  for (int i = 0; i < kMostAsks; ++i) {
    Lean next = LeanAwayFromSky(at, framed, from);
    if (next.steps == from.steps && next.aside == from.aside) break;
    from = next;
  }
  return from;
}

Vector3 Kamera_A::WaitGoal() const {
  Vector3 at = kamera_ilk ? kamera_ilk->transform().position() : transform().position();
  return ChaseShot(at, {}, lean_).position;
}

Vector3 Kamera_A::OverviewGoal() const {
  Vector3 at = kamera_son ? kamera_son->transform().position() : transform().position();
  return camera_framing::PlaceFor(ViewAt(overviewPitch_), at, 0, overviewOnScreen, followOffset.magnitude());
}

void Kamera_A::LateUpdate() {
  GameManager_A* gm = GameManager_A::gameManager;
  if (!gm) return engine::Log::Debug("1");
  if (!gm->score) return engine::Log::Debug("2");
  engine::Transform* panel = gm->score->transform().parent();
  if (!panel) return engine::Log::Debug("4");
  if (!panel->gameObject().activeSelf() && oncet && kamera_ilk) {
    // The countdown already shows the chase shot of the first camera point, where the player starts.
    // Placed directly: the body's kinematic move would land one step late, after the first picture.
    Vector3 at = kamera_ilk->transform().position();
    lean_ = leanGoal_ = SettledLean(at, {}, leanGoal_);
    Shot wait = ChaseShot(at, {}, lean_);
    transform().SetPositionAndRotation(wait.position, wait.rotation);
  }
  PlayerController_A* fighter = player ? player->GetComponent<PlayerController_A>() : nullptr;
  if (!son && ScorePanelShown() && fighter && !fighter->oldu) SteerAwayFromSky(*fighter);
}

void Kamera_A::SteerAwayFromSky(const PlayerController_A& fighter) {
  // Leaning in quickly keeps the sky out as the player walks towards the edge; easing back slowly
  // keeps the shot from swaying as the player turns about near it.
  constexpr float kLeanInRate = 4.0f, kLeanOutRate = 1.5f;  // leans a second
  if (++leanAsked_ >= (leanClear_ ? kLeanEveryFrames : kLeanEveryFramesUnclear)) {
    leanAsked_ = 0;
    leanGoal_ = LeanAwayFromSky(ChaseAim(fighter), FramedFighters(fighter), leanGoal_, &leanClear_);
  }
  const float dt = Time::unscaledDeltaTime;
  auto ease = [&](float now, float goal, float outRate) {
    return goal > now ? std::min(goal, now + kLeanInRate * dt) : std::max(goal, now - outRate * dt);
  };
  lean_.steps = ease(lean_.steps, leanGoal_.steps, kLeanOutRate);
  // Across, the player moves as fast either way: it is going to one side or the other.
  lean_.aside = ease(lean_.aside, leanGoal_.aside, kLeanInRate);
}

const CameraFloorMap& Kamera_A::Floor() const {
  // Built on first use: by then every collider of the level stands where the match starts.
  if (!floor_) floor_.emplace(world(), kFloorLayers);
  return *floor_;
}

float Kamera_A::SkyFraction(const Shot& shot, int columns, int rows, float atMost) const {
  constexpr float kReach = 200.0f;
  const CameraFloorMap& floor = Floor();
  const camera_framing::View view = ViewAt(0);
  const float tanV = std::tan(view.fieldOfView * 0.5f * engine::Mathf::Deg2Rad), tanH = tanV * view.aspect;
  // The camera's axes once; each ray through the screen is a sum of them.
  const Vector3 right = shot.rotation * Vector3::right(), up = shot.rotation * Vector3::up(),
                ahead = shot.rotation * Vector3::forward();
  const int rays = columns * rows, mostMisses = static_cast<int>(std::floor(atMost * static_cast<float>(rays)));
  int misses = 0;
  // From the top row down: the sky is at the top, so a shot that shows too much is mostly known soonest.
  for (int r = rows - 1; r >= 0; --r) {
    const float y = ((r + 0.5f) / rows * 2 - 1) * tanV;
    for (int c = 0; c < columns; ++c) {
      const float x = ((c + 0.5f) / columns * 2 - 1) * tanH;
      Vector3 ray{ahead.x + right.x * x + up.x * y, ahead.y + right.y * x + up.y * y, ahead.z + right.z * x + up.z * y};
      ray = ray * (1.0f / std::sqrt(ray.x * ray.x + ray.y * ray.y + ray.z * ray.z));
      if (!floor.Meets(shot.position, ray, kReach) && ++misses > mostMisses)
        return static_cast<float>(misses) / static_cast<float>(rays);
    }
  }
  return static_cast<float>(misses) / static_cast<float>(rays);
}

float Kamera_A::SkyFraction() const {
  return SkyFraction({transform().position(), transform().rotation()}, kSkyColumns, kSkyRows);
}

void Kamera_A::WinApproach(const PlayerController_A& winner, float step) {
  // The winner stands on its feet about as high above the floor as a fighter's body stands; a fighter
  // grown by its eliminations stands as much taller.
  constexpr float kBodyAboveFeet = 0.95f;
  const float grown = winner.transform().lossyScale().y;
  Vector3 feet = winner.transform().position() - Vector3::up() * (kBodyAboveFeet * grown);
  Vector3 goal = camera_framing::WinPosition(ViewAt(winPitch), feet, winnerHeight * grown, winBottom, winTop);
  MoveTo(Vector3::Lerp(transform().position(), goal, 2.0f * step));
  transform().SetRotation(engine::Quaternion::Lerp(transform().rotation(), engine::Quaternion::Euler(winPitch, heading_, 0),
                                                   2.0f * step));
}

void Kamera_A::FixedUpdate() {
  GameManager_A* gm = GameManager_A::gameManager;
  const float step = Time::fixedDeltaTime;
  if (son && gm && !gm->listedPlayers.empty())
    if (PlayerController_A* winner = gm->listedPlayers.front().get()) WinApproach(*winner, step);
  if (!ScorePanelShown() || shaking || teleporting || kameraYaklasiyor) return;

  PlayerController_A* fighter = player ? player->GetComponent<PlayerController_A>() : nullptr;
  Vector3 goal;
  float factor;
  engine::Quaternion turn;
  if (!player || (fighter && fighter->oldu)) {
    if (gm && gm->gameOver) return;
    if (!kamera_son) return;
    goal = OverviewGoal();
    turn = engine::Quaternion::Euler(overviewPitch_, heading_, 0);
    factor = Time::unscaledDeltaTime * speed / 5.0f;
  } else {
    oncet = false;
    bool active = player->transform().root().gameObject().activeSelf();
    Shot chase;
    if (active && fighter) chase = ChaseShot(ChaseAim(*fighter), FramedFighters(*fighter), lean_);
    else if (kamera_ilk) chase = ChaseShot(kamera_ilk->transform().position(), {}, lean_);
    else return;
    goal = chase.position;
    turn = chase.rotation;
    factor = Time::unscaledDeltaTime * speed;
  }
  MoveTo(Vector3::Lerp(transform().position(), goal, factor));
  transform().SetRotation(engine::Quaternion::Lerp(transform().rotation(), turn, factor));
}

void Kamera_A::KameraTeleport() {
  teleporting = true;
  Invoke(&Kamera_A::Teleport, 0.1f);
}

void Kamera_A::Teleport() {
  transform().SetPosition(transform().position() + offset);
  teleporting = false;
}

void Kamera_A::KazanmaKameraYaklastir() {
  kameraYaklasiyor = true;
  son = true;
}

void Kamera_A::CameraShaker() {
  if (!shaking) StartCoroutine(CamShake());
}

engine::Routine Kamera_A::CamShake() {
  shaking = true;
  engine::Device::Haptic(engine::HapticStrength::Heavy);
  float elapsed = 0.0f;
  while (elapsed <= 0.4f) {
    elapsed += Time::deltaTime;
    Vector3 p = transform().position();
    Vector3 jolt{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), 0};
    transform().SetPosition(Vector3::Lerp(p, p + jolt, 20.0f * Time::deltaTime));
    co_await engine::NextFrame();
  }
  shaking = false;
}

float Kamera_A::FieldOfView() const {
  if (auto* fitter = GetComponent<engine::CameraFitter>()) return fitter->fieldOfView;
  if (auto* cam = GetComponent<engine::Camera>()) return cam->fieldOfView;
  return 60.0f;
}

void Kamera_A::SetFieldOfView(float degrees) {
  if (auto* fitter = GetComponent<engine::CameraFitter>()) fitter->SetFieldOfView(degrees);
  else if (auto* cam = GetComponent<engine::Camera>()) cam->fieldOfView = degrees;
}

void Kamera_A::FovEfekt() {
  if (!fovayarliyor) StartCoroutine(FovAyarlayici());
}

engine::Routine Kamera_A::FovAyarlayici() {
  fovayarliyor = true;
  const float remembered = FieldOfView();
  for (float goal : {70.0f, remembered}) {
    float elapsed = 0.0f;
    while (elapsed < 0.5f) {
      elapsed += Time::deltaTime;
      SetFieldOfView(std::clamp(engine::Mathf::Lerp(FieldOfView(), goal, 15.0f * Time::deltaTime), 60.0f, 70.0f));
      co_await engine::NextFrame();
    }
  }
  SetFieldOfView(remembered);
  fovayarliyor = false;
}

REGISTER_COMPONENT(Kamera_A) {
  t.Field("player", &Kamera_A::player);
  t.Field("initialCameraPoint", &Kamera_A::initialCameraPoint);
  t.Field("speed", &Kamera_A::speed);
  t.Field("kamera_ilk", &Kamera_A::kamera_ilk);
  t.Field("kamera_son", &Kamera_A::kamera_son);
  t.Method("Teleport", &Kamera_A::Teleport);
  t.Method("KameraTeleport", &Kamera_A::KameraTeleport);
  t.Method("TelePorting", &Kamera_A::TelePorting);
  t.Method("CameraShaker", &Kamera_A::CameraShaker);
  t.Method("FovEfekt", &Kamera_A::FovEfekt);
}
