#include "game/match/Kamera_A.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/device/device.hpp"
#include "engine/physics/physics_world.hpp"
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
// asks again how far to lean: each ask casts a grid or two of rays.
constexpr int kSkyColumns = 8, kSkyRows = 14;
constexpr float kLeanStep = 0.125f;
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

Kamera_A::Shot Kamera_A::ChaseShot(Vector3 at, const std::vector<Vector3>& framed, float lean) const {
  namespace Mathf = engine::Mathf;
  constexpr float kLowerThird = 1.0f / 3.0f;
  const float tilt = Mathf::Clamp01(lean), higher = Mathf::Clamp01(lean - 1), closer = Mathf::Clamp01(lean - 2),
              highest = Mathf::Clamp01(lean - 3);
  const float cut = closer * std::max(chaseNear - chaseClosest, 0.0f);
  const float third = std::max(kLowerThird, playerOnScreen);
  camera_framing::ChaseSettings settings;
  settings.playerHeight = highest > 0 ? Mathf::Lerp(third, std::max(highestPlayer, third), highest)
                                      : Mathf::Lerp(playerOnScreen, third, higher);
  settings.nearDistance = chaseNear - cut;
  settings.farDistance = std::max(chaseFar - cut, settings.nearDistance);
  settings.lowest = framedLowest;
  settings.highest = framedHighest;
  const camera_framing::View view = ViewAt(Mathf::Lerp(chasePitch, std::max(steepestPitch, chasePitch), tilt));
  return {camera_framing::ChasePosition(view, at, framed, settings), view.rotation};
}

float Kamera_A::LeanAwayFromSky(Vector3 at, const std::vector<Vector3>& framed, float from) const {
  // A row of the grid meets or misses the floor's edge by up to a row's height: over half a row to spare
  // keeps the sky within maxSky however the edge falls between the rows.
  const float allowed = maxSky - 0.6f / kSkyRows;
  auto sky = [&](float lean) { return SkyFraction(ChaseShot(at, framed, lean), kSkyColumns, kSkyRows); };
  from = std::clamp(from, 0.0f, kMostLean);
  float least = sky(from), leastAt = from;
  if (least <= allowed) {
    // Perhaps less would do now: one step back at a time, and only onto a lean that is clear itself.
    float less = std::max(from - kLeanStep, 0.0f);
    return less < from && sky(less) <= allowed ? less : from;
  }
  // Leaning does not always show less sky (in a corner a steeper, nearer look sees more of the void
  // beside and behind): the steps are tried in turn up to the first that is clear.
  for (float lean = from + kLeanStep; lean <= kMostLean + 1e-4f; lean += kLeanStep) {
    float shown = sky(lean);
    if (shown <= allowed) return lean;
    if (shown < least) least = shown, leastAt = lean;
  }
  // No lean keeps the sky out (the player over the very edge): the one that shows the least of it.
  return leastAt;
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
    lean_ = leanGoal_ = LeanAwayFromSky(at, {});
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
  if (leanAsked_++ % kLeanEveryFrames == 0) leanGoal_ = LeanAwayFromSky(ChaseAim(fighter), FramedFighters(fighter), leanGoal_);
  const float dt = Time::unscaledDeltaTime;
  lean_ = leanGoal_ > lean_ ? std::min(leanGoal_, lean_ + kLeanInRate * dt) : std::max(leanGoal_, lean_ - kLeanOutRate * dt);
}

float Kamera_A::SkyFraction(const Shot& shot, int columns, int rows) const {
  constexpr float kReach = 200.0f;
  const camera_framing::View view = ViewAt(0);
  const float tanV = std::tan(view.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  int misses = 0;
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) {
      float x = (c + 0.5f) / columns * 2 - 1, y = (r + 0.5f) / rows * 2 - 1;
      Vector3 ray = shot.rotation * Vector3(x * tanV * view.aspect, y * tanV, 1).normalized();
      if (!engine::Physics::Raycast(shot.position, ray, kReach, 1u, engine::QueryTriggerInteraction::Ignore)) ++misses;
    }
  return static_cast<float>(misses) / static_cast<float>(columns * rows);
}

float Kamera_A::SkyFraction() const {
  return SkyFraction({transform().position(), transform().rotation()}, kSkyColumns, kSkyRows);
}

void Kamera_A::WinApproach(const PlayerController_A& winner, float step) {
  // The winner stands on its feet about as high above the floor as a fighter's body stands.
  constexpr float kBodyAboveFeet = 0.95f;
  Vector3 feet = winner.transform().position() - Vector3::up() * kBodyAboveFeet;
  Vector3 goal = camera_framing::WinPosition(ViewAt(winPitch), feet, winnerHeight, winBottom, winTop);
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
