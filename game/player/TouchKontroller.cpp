#include "game/player/TouchKontroller.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/fighter_rules.hpp"

using engine::Time;

float TouchKontroller::GetAngle(engine::Vector2 from, engine::Vector2 to) const {
  return fighter_rules::FacingAngle(from, to);
}

void TouchKontroller::OnPointerDown(const engine::PointerEventData& data) {
  drag_first_time = static_cast<float>(Time::time);
  firstPos = data.position;
  first = false;
  if (!plc) return;
  if (plc->kaldiririyor) {
    dragger = true;
    engine::Log::Debug("-------------------------Drager ---------------------");
  }
  if (!plc->duvarda) {
    plc->grab = true;
    CancelInvoke(&TouchKontroller::UnGrab);
    Invoke(&TouchKontroller::UnGrab, 0.4f);
  }
  time_first = static_cast<float>(Time::time);
  if (plc->dustu && !plc->duvarda) plc->uyanis = fighter_rules::AddTap(plc->uyanis, plc->uyanis_sure);
  if (plc->duvarda) plc->uyanis_duvar = fighter_rules::AddTap(plc->uyanis_duvar, plc->uyanis_sure);
}

void TouchKontroller::OnBeginDrag(const engine::PointerEventData& data) {
  dragger = false;
  oldPos = data.position;
  // The first drag event reports where the finger already is; start the movement from there.
  currentDataPos = data.position;
}

void TouchKontroller::OnDrag(const engine::PointerEventData& data) {
  currentDataPos = data.position;
  currentAngle = GetAngle(firstPos, currentDataPos);
  if (!plc) return;
  plc->donuyor = true;
  plc->angle = currentAngle;
}

void TouchKontroller::OnEndDrag(const engine::PointerEventData&) {
  if (plc) plc->donuyor = false;
}

void TouchKontroller::OnPointerUp(const engine::PointerEventData&) {
  drag_end_time = static_cast<float>(Time::time);
  time_end = drag_end_time;
  if (dragger && drag_end_time < drag_first_time + 1 && plc && plc->kaldiririyor) {
    plc->BeldenFirlat();
    dragger = false;
  }
}

void TouchKontroller::FixedUpdate() {
  engine::Vector2 screen = engine::Input::windowSize();
  diff = currentDataPos - oldPos;
  diff.x *= screen.x / 1080.0f;
  diff.y *= screen.y / 1920.0f;
  angleDiff = currentAngle - oldAngle;
  if (plc) {
    plc->x = diff.x;
    plc->y = diff.y;
  }
  oldPos = currentDataPos;
  oldAngle = currentAngle;
}

void TouchKontroller::UnGrab() {
  if (plc) plc->grab = false;
}

REGISTER_COMPONENT(TouchKontroller) {
  t.Field("plc", &TouchKontroller::plc);
  t.Field("myImage", &TouchKontroller::myImage);
  t.Field("pressed", &TouchKontroller::pressed);
  t.Method("UnGrab", &TouchKontroller::UnGrab);
}
