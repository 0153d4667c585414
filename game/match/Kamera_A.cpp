#include "game/match/Kamera_A.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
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

void Kamera_A::LateUpdate() {
  GameManager_A* gm = GameManager_A::gameManager;
  if (!gm) return engine::Log::Debug("1");
  if (!gm->score) return engine::Log::Debug("2");
  engine::Transform* panel = gm->score->transform().parent();
  if (!panel) return engine::Log::Debug("4");
  if (!panel->gameObject().activeSelf() && oncet && kamera_ilk) {
    // Placed directly: the body's kinematic move would land one step late, after the first picture.
    transform().SetPosition(kamera_ilk->transform().position() + waitOffset);
  }
}

void Kamera_A::FixedUpdate() {
  GameManager_A* gm = GameManager_A::gameManager;
  const float step = Time::fixedDeltaTime;
  if (son && gm && !gm->listedPlayers.empty())
    if (PlayerController_A* winner = gm->listedPlayers.front().get()) {
      MoveTo(Vector3::Lerp(transform().position(), winner->transform().position() + winOffset, 2.0f * step));
      transform().SetRotation(engine::Quaternion::Lerp(transform().rotation(), engine::Quaternion::Euler(-3, 0, 0),
                                                       2.0f * step));
    }
  if (!ScorePanelShown() || shaking || teleporting || kameraYaklasiyor) return;

  PlayerController_A* fighter = player ? player->GetComponent<PlayerController_A>() : nullptr;
  Vector3 goal;
  float factor;
  if (!player || (fighter && fighter->oldu)) {
    if (gm && gm->gameOver) return;
    if (!kamera_son) return;
    goal = kamera_son->transform().position() + followOffset;
    factor = Time::unscaledDeltaTime * speed / 5.0f;
  } else {
    oncet = false;
    bool active = player->transform().root().gameObject().activeSelf();
    auto* body = player->GetComponent<engine::Rigidbody>();
    Vector3 from = body ? body->position() : player->transform().position();
    if (!active && kamera_ilk) from = kamera_ilk->transform().position();
    goal = from + followOffset;
    factor = Time::unscaledDeltaTime * speed;
  }
  MoveTo(Vector3::Lerp(transform().position(), goal, factor));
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
