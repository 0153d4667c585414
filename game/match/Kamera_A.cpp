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

engine::Quaternion Kamera_A::ChaseRotation() const { return engine::Quaternion::Euler(chasePitch + skyTilt_, heading_, 0); }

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

Vector3 Kamera_A::ChaseGoal(const PlayerController_A& fighter) const {
  camera_framing::ChaseSettings settings;
  settings.playerHeight = playerOnScreen;
  settings.nearDistance = chaseNear - skyCloser_;
  settings.farDistance = std::max(chaseFar - skyCloser_, settings.nearDistance);
  settings.lowest = framedLowest;
  settings.highest = framedHighest;
  Vector3 at = fighter.transform().position();
  // The follow trails its goal by about velocity / speed; aiming that far ahead keeps the player where
  // the shot puts it while it walks.
  if (auto* body = fighter.body(); body && speed > 0) {
    Vector3 v = body->velocity();
    at += Vector3(v.x, 0, v.z) / speed;
  }
  return camera_framing::ChasePosition(ViewAt(chasePitch + skyTilt_), at, FramedFighters(fighter), settings);
}

Vector3 Kamera_A::WaitGoal() const {
  Vector3 at = kamera_ilk ? kamera_ilk->transform().position() : transform().position();
  return camera_framing::PlaceFor(ViewAt(chasePitch + skyTilt_), at, 0, playerOnScreen, chaseNear);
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
    transform().SetPositionAndRotation(WaitGoal(), ChaseRotation());
  }
  PlayerController_A* fighter = player ? player->GetComponent<PlayerController_A>() : nullptr;
  if (!son && ScorePanelShown() && fighter && !fighter->oldu) SteerAwayFromSky();
}

void Kamera_A::SteerAwayFromSky() {
  // Looking more steeply down shows less of what lies beyond the arena's far edge, and from nearer
  // still less: the heading stays, since the player steers by the screen's directions. Coming back,
  // the camera first backs off, then lifts its gaze.
  constexpr float kTiltRate = 30.0f;  // degrees a second
  constexpr float kCloseRate = 8.0f;  // metres a second
  float sky = SkyFraction();
  float dt = Time::unscaledDeltaTime;
  const float steepest = steepestPitch - chasePitch, closest = std::max(chaseNear - chaseClosest, 0.0f);
  if (sky > maxSky) {
    if (skyTilt_ < steepest) skyTilt_ = std::min(skyTilt_ + kTiltRate * dt, steepest);
    else skyCloser_ = std::min(skyCloser_ + kCloseRate * dt, closest);
  } else if (sky < maxSky * 0.5f) {
    if (skyCloser_ > 0) skyCloser_ = std::max(skyCloser_ - kCloseRate * dt, 0.0f);
    else skyTilt_ = std::max(skyTilt_ - kTiltRate * dt, 0.0f);
  }
}

float Kamera_A::SkyFraction() const {
  constexpr int kColumns = 4, kRows = 6;
  constexpr float kReach = 200.0f;
  const camera_framing::View view = ViewAt(transform().eulerAngles().x);
  const float tanV = std::tan(view.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  const Vector3 from = transform().position();
  int misses = 0;
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      float x = (c + 0.5f) / kColumns * 2 - 1, y = (r + 0.5f) / kRows * 2 - 1;
      Vector3 ray = transform().rotation() * Vector3(x * tanV * view.aspect, y * tanV, 1).normalized();
      if (!engine::Physics::Raycast(from, ray, kReach, 1u, engine::QueryTriggerInteraction::Ignore)) ++misses;
    }
  return static_cast<float>(misses) / (kColumns * kRows);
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
  engine::Quaternion turn = ChaseRotation();
  if (!player || (fighter && fighter->oldu)) {
    if (gm && gm->gameOver) return;
    if (!kamera_son) return;
    goal = OverviewGoal();
    turn = engine::Quaternion::Euler(overviewPitch_, heading_, 0);
    factor = Time::unscaledDeltaTime * speed / 5.0f;
  } else {
    oncet = false;
    bool active = player->transform().root().gameObject().activeSelf();
    if (active && fighter) goal = ChaseGoal(*fighter);
    else if (kamera_ilk) goal = WaitGoal();
    else return;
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
