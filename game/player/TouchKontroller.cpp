/*
 * Turns pointer events into changes on the fighter in plc. The first finger's press, drag and
 * release set its heading, grab window and throw, while further fingers only add taps, punch or
 * kick. Each press is stored by pointer id and taken out on release, where its age and path decide
 * whether it was a flick. Drag events only record positions; FixedUpdate turns them into the
 * movement handed to the fighter. Mouse and keyboard strikes are polled in Update.
 */
#include "game/player/TouchKontroller.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/fighter_rules.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "game/strikes/strike_choice.hpp"

using engine::Time;

namespace {
// Dividing by the canvas scale makes the flick distance independent of resolution: at scale 2, 300
// window pixels count as 150.
engine::Vector2 Reference(engine::Vector2 window) { return window / engine::Canvas::ScaleFactor(); }

// A tap feeds one counter only: on a wall uyanis_duvar, even if the fighter is also down,
// otherwise uyanis while down.
void CountTap(PlayerController_A& f) {
  if (f.dustu && !f.duvarda) f.uyanis = fighter_rules::AddTap(f.uyanis, f.uyanis_sure);
  if (f.duvarda) f.uyanis_duvar = fighter_rules::AddTap(f.uyanis_duvar, f.uyanis_sure);
}
}  // namespace

float TouchKontroller::GetAngle(engine::Vector2 from, engine::Vector2 to) const {
  return fighter_rules::FacingAngle(from, to);
}

void TouchKontroller::OnPointerDown(const engine::PointerEventData& data) {
  if (data.finger > 0) return OtherFingerDown(data);
  // The heading is saved now because OnDrag overwrites it, and KickOnFlick needs the one from
  // before the press.
  presses[data.pointerId] = {Reference(data.position), Time::unscaledTime, plc ? plc->angle : 0};
  drag_first_time = static_cast<float>(Time::time);
  firstPos = data.position;
  first = false;
  if (!plc) return;
  // Arms the throw that OnPointerUp carries out; OnBeginDrag disarms it, so only a press that
  // doesn't turn into a drag throws.
  if (plc->kaldiririyor) {
    dragger = true;
    engine::Log::Debug("-------------------------Drager ---------------------");
  }
  if (!plc->duvarda) {
    plc->grab = true;
    // Drops the previous press's timer. With presses at 0 and 0.3 seconds, the old one would close
    // the new window at 0.4 instead of 0.7.
    CancelInvoke(&TouchKontroller::UnGrab);
    Invoke(&TouchKontroller::UnGrab, 0.4f);
  }
  time_first = static_cast<float>(Time::time);
  CountTap(*plc);
}

void TouchKontroller::OtherFingerDown(const engine::PointerEventData& data) {
  presses[data.pointerId] = {Reference(data.position), Time::unscaledTime, plc ? plc->angle : 0};
  // Down or on a wall, every finger's tap counts towards getting up or the fling.
  if (plc) CountTap(*plc);
}

void TouchKontroller::OtherFingerUp(const engine::PointerEventData& data) {
  auto found = presses.find(data.pointerId);
  if (found == presses.end() || !plc) return;
  FingerPress press = found->second;
  presses.erase(found);
  // The flick is tested first, so a quick upward swipe that kicks doesn't punch as well.
  if (KickOnFlick(press, data)) return;
  if (!data.dragging && Time::unscaledTime - press.time <= tapSeconds) strikes::PunchOrHeadbutt(*plc);
}

// Both coordinates are in reference pixels with y upwards. With the default limits, a path of
// (100, 160) in 0.2 seconds is a flick; (170, 160) is not, being more sideways than up.
bool TouchKontroller::IsFlick(engine::Vector2 from, engine::Vector2 to, double seconds) const {
  engine::Vector2 path = to - from;
  return seconds < flickSeconds && path.y >= flickPixels && path.y > std::fabs(path.x);
}

bool TouchKontroller::KickOnFlick(const FingerPress& press, const engine::PointerEventData& data) {
  if (!plc || !IsFlick(press.at, Reference(data.position), Time::unscaledTime - press.time)) return false;
  // The flick's own drag turned the fighter to face up the screen: the kick goes where it was heading.
  float dragged = plc->angle;
  // The saved heading must be in place before Kick runs. If no kick comes of it, the dragged
  // heading is put back.
  plc->angle = press.angleBefore;
  if (strikes::Kick(*plc, KickPoint())) return true;
  plc->angle = dragged;
  return false;
}

engine::Transform& TouchKontroller::KickPoint() {
  // Created on the first kick attempt and reused afterwards.
  if (!kickPoint) kickPoint = &world().CreateObject("TekmeNoktasi")->transform();
  return *kickPoint;
}

void TouchKontroller::Update() {
  if (!plc) return;
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetMouseButtonDown(1)) strikes::PunchOrHeadbutt(*plc);
  if (Input::GetKeyDown(KeyCode::J)) strikes::Punch(*plc);
  if (Input::GetKeyDown(KeyCode::K)) strikes::Kick(*plc, KickPoint());
  if (Input::GetKeyDown(KeyCode::L)) strikes::Headbutt(*plc);
}

void TouchKontroller::OnBeginDrag(const engine::PointerEventData& data) {
  if (data.finger > 0) return;
  dragger = false;
  // Starting both positions at the same point makes the next FixedUpdate see no jump from where
  // the last drag ended.
  oldPos = data.position;
  // The first drag event reports where the finger already is; start the movement from there.
  currentDataPos = data.position;
}

void TouchKontroller::OnDrag(const engine::PointerEventData& data) {
  if (data.finger > 0) return;
  currentDataPos = data.position;
  // Measured from the press point, not the last position, so the heading depends on the whole
  // drag: straight right gives 90.
  currentAngle = GetAngle(firstPos, currentDataPos);
  if (!plc) return;
  plc->donuyor = true;
  plc->angle = currentAngle;
}

void TouchKontroller::OnEndDrag(const engine::PointerEventData& data) {
  if (data.finger > 0) return;
  if (plc) plc->donuyor = false;
}

void TouchKontroller::OnPointerUp(const engine::PointerEventData& data) {
  if (data.finger > 0) return OtherFingerUp(data);
  drag_end_time = static_cast<float>(Time::time);
  time_end = drag_end_time;
  // The throw needs a release within one second of the press, with the fighter still lifting.
  if (dragger && drag_end_time < drag_first_time + 1 && plc && plc->kaldiririyor) {
    plc->BeldenFirlat();
    dragger = false;
  }
  auto found = presses.find(data.pointerId);
  if (found == presses.end()) return;
  FingerPress press = found->second;
  presses.erase(found);
  if (KickOnFlick(press, data)) {
    // A flick is not a grab: the window its press opened closes at once.
    CancelInvoke(&TouchKontroller::UnGrab);
    UnGrab();
  }
}

// Hands over the movement since the last physics step, scaled against a 1080 by 1920 window: 40
// pixels sideways in a 540-wide window become 20. A resting finger gives zero, because oldPos
// catches up at the end.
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

// Reached from the 0.4-second timer or straight from a flick that kicked.
void TouchKontroller::UnGrab() {
  if (plc) plc->grab = false;
}

REGISTER_COMPONENT(TouchKontroller) {
  t.Field("plc", &TouchKontroller::plc);
  t.Field("myImage", &TouchKontroller::myImage);
  t.Field("pressed", &TouchKontroller::pressed);
  t.Field("flickPixels", &TouchKontroller::flickPixels, engine::FieldRule::Positive(1e4));
  t.Field("flickSeconds", &TouchKontroller::flickSeconds, engine::FieldRule::Positive(10));
  t.Field("tapSeconds", &TouchKontroller::tapSeconds, engine::FieldRule::Positive(10));
  t.Method("UnGrab", &TouchKontroller::UnGrab);
}
