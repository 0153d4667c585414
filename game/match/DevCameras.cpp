/*
 * Three independent cameras for development use. The first two place or aim the view in
 * LateUpdate, so they work from where the target ended up in that frame. The orbit camera splits
 * its work: Update turns mouse input into zoom, height and angle, and LateUpdate rebuilds the pose
 * from them. The fly camera does everything in Update and measures its own time.
 */
#include "game/match/DevCameras.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/input.hpp"

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

void follow_cam::LateUpdate() {
  if (!player) return;
  if (engine::Camera* cam = engine::Camera::main()) cam->transform().LookAt(player->position());
}

void ControlCamara::Start() { AlturaCam = PosCam.y; }

void ControlCamara::Update() {
  float dt = engine::Time::deltaTime;
  ZoomActual -= Input::GetAxis("Mouse ScrollWheel") * VelZoom;
  // AlturaCam holds this frame's change, not a height. With Mouse Y at 1 and dt at 0.02 it is
  // -0.1, which raises AlturaCamInput by 0.1.
  AlturaCam = dt * (-Input::GetAxis("Mouse Y") * 5.0f);
  // Maxaltura is the lower bound here and must not exceed Minaltura, as std::clamp requires. With
  // the defaults a start value of 1 becomes -0.5.
  AlturaCamInput = std::clamp(AlturaCamInput - AlturaCam, Maxaltura, Minaltura);
  PosCam.y = AlturaCamInput;
  ZoomActual = std::clamp(ZoomActual, MinZoom, MaxZoom);
  Rotinput -= Input::GetAxis("Mouse X") * VelRot * dt;
}

void ControlCamara::LateUpdate() {
  if (!Objetivo) return;
  Vector3 target = Objetivo->position();
  // The offset is subtracted, so a negative PosCam.y puts the camera above the target: (0, -5, 10)
  // at zoom 1 gives target + (0, 5, -10).
  transform().SetPosition(target - PosCam * ZoomActual);
  transform().LookAt(target);
  // The position was just rebuilt without the turn, so Rotinput is the full orbit angle, not a
  // step.
  transform().RotateAround(target, Vector3::up(), -Rotinput);
}

void CameraFlyController::Start() {
  tr = &transform();
  // Without this the first elapsed time would cover everything since startup and throw the camera
  // far off.
  t = engine::Time::realtimeSinceStartup;
}

void CameraFlyController::Update() {
  auto held = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); };
  float forward = held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : held(KeyCode::S, KeyCode::DownArrow) ? -1.0f : 0.0f;
  float side = held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : held(KeyCode::A, KeyCode::LeftArrow) ? -1.0f : 0.0f;
  float up = held(KeyCode::E, KeyCode::Space) ? 1.0f : held(KeyCode::Q, KeyCode::C) ? -1.0f : 0.0f;
  double now = engine::Time::realtimeSinceStartup;
  float elapsed = static_cast<float>(now - t);
  t = now;
  float boost = Input::GetKey(KeyCode::LeftShift) ? 2.0f : 1.0f;
  tr->SetPosition(tr->position() + tr->TransformDirection(Vector3{side, up, forward} * speed * boost * elapsed));
  engine::Vector2 mouse = Input::mousePosition();
  if (Input::GetMouseButtonDown(1)) {
    mpStart = mouse;
    originalRotation = tr->localEulerAngles();
  }
  if (Input::GetMouseButton(1)) {
    engine::Vector2 screen = Input::windowSize();
    // The angle is measured from the drag's start, so a drag across half the window turns 180
    // degrees.
    tr->SetLocalEulerAngles(originalRotation + Vector3{(mpStart.y - mouse.y) / screen.y * 360.0f,
                                                       (mouse.x - mpStart.x) / screen.x * 360.0f, 0});
  }
}

REGISTER_COMPONENT(follow_cam) { t.Field("player", &follow_cam::player); }
REGISTER_COMPONENT(ControlCamara) {
  t.Field("Objetivo", &ControlCamara::Objetivo);
  t.Field("PosCam", &ControlCamara::PosCam);
  t.Field("VelZoom", &ControlCamara::VelZoom);
  t.Field("MinZoom", &ControlCamara::MinZoom);
  t.Field("MaxZoom", &ControlCamara::MaxZoom);
  t.Field("VelRot", &ControlCamara::VelRot);
  t.Field("AlturaCamInput", &ControlCamara::AlturaCamInput);
  t.Field("Maxaltura", &ControlCamara::Maxaltura);
  t.Field("Minaltura", &ControlCamara::Minaltura);
}
REGISTER_COMPONENT(CameraFlyController) {}
