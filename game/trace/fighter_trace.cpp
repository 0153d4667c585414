/*
 * Samples the fighters found in the world into rows of text for the run trace. Each row is read
 * from the fighter's transforms, rigidbody and state fields, with flags written as 1 or 0 and
 * fractional values to four decimals. Column names and row values are two separate lists matched
 * by position alone, so adding, removing or moving an entry in one needs the same change in the
 * other.
 */
#include "game/trace/fighter_trace.hpp"

#include <fmt/format.h>

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/player/PlayerController_A.hpp"

namespace brawl {

namespace {

using engine::Vector3;

std::string Flag(bool on) { return on ? "1" : "0"; }
std::string Num(float v) { return fmt::format("{:.4f}", v); }

/// Yaw of the pelvis's forward axis: 0 along +Z, 90 along +X, in (-180, 180].
float Heading(const engine::Transform& pelvis) {
  Vector3 f = pelvis.forward();
  float degrees = engine::Mathf::Atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
  // atan2 can give exactly -180, the same direction as 180; folding it leaves one value per
  // heading.
  return degrees <= -180.0f ? degrees + 360.0f : degrees;
}

/// Degrees between world up and the line from the pelvis to the head.
float Tilt(const engine::Transform& pelvis, const engine::Transform* head) {
  if (!head) return 0;
  Vector3 line = head->position() - pelvis.position();
  // A head practically on the pelvis gives no line to measure, so the tilt reads 0, as if upright.
  if (line.sqrMagnitude() < 1e-10f) return 0;
  return Vector3::Angle(Vector3::up(), line);
}

std::vector<std::string> Row(PlayerController_A& f) {
  Vector3 at = f.transform().position();
  // Without hips, heading and tilt are taken from the fighter's own transform, while the speed
  // stays 0.
  engine::Transform* pelvis = f.hips ? &f.hips->transform() : &f.transform();
  engine::Transform* head = f.kafa ? &f.kafa->transform() : nullptr;
  float speed = 0;
  if (f.hips)
    if (auto* body = f.hips->GetComponent<engine::Rigidbody>()) speed = body->velocity().magnitude();
  // -1 stands for a fighter nobody holds.
  std::string holder = std::to_string(f.suanBeniTutan ? f.suanBeniTutan->number : -1);
  return {std::to_string(f.number), Num(at.x), Num(at.y), Num(at.z), Num(Heading(*pelvis)), Num(Tilt(*pelvis, head)),
          Num(speed), Flag(f.dustu), Flag(f.yatiyor), Flag(f.kaldiririyor), Flag(f.kollarhavada), Flag(f.duvarda),
          Flag(f.oldu), holder, std::to_string(f.myScore), Num(f.transform().localScale().x),
          std::to_string(f.vurusSayisi), std::to_string(f.itmeSayisi), Flag(f.yumrukAtiyor), Flag(f.kafaAtiyor),
          Flag(f.tekme_havada), Flag(!f.tekmeAtabilir), Num(static_cast<float>(engine::Time::timeScale))};
}

}  // namespace

std::vector<std::string> FighterTraceColumns() {
  return {"number", "x",        "y",          "z",            "heading", "tilt", "speed", "dustu",
          "yatiyor", "kaldiririyor", "kollarhavada", "duvarda", "oldu",    "holder", "myScore", "scale",
          // Strikes started and strike pushes made so far, strikes under way, and the match's time scale.
          "strikes", "pushes", "yumrukAtiyor", "kafaAtiyor", "tekme_havada", "kicking", "timeScale"};
}

std::vector<std::vector<std::string>> FighterTraceRows(engine::World& world) {
  std::vector<std::vector<std::string>> rows;
  for (auto* fighter : world.FindObjectsOfType<PlayerController_A>()) rows.push_back(Row(*fighter));
  return rows;
}

}  // namespace brawl
