#include "game/player/fighter_rules.hpp"

#include <cmath>
#include <string>

namespace fighter_rules {

WakeSettings WakeSettingsFor(int matchesWon, bool isAI, int draw3) {
  if (matchesWon <= 5) return isAI ? WakeSettings{30, draw3 == 3 ? 3 : 2} : WakeSettings{4, 0};
  if (matchesWon <= 15) return isAI ? WakeSettings{25, 2} : WakeSettings{5, 0};
  return isAI ? WakeSettings{20, 2} : WakeSettings{6, 0};
}

std::optional<int> NumberFromRootName(std::string_view rootName) {
  for (int n = 7; n <= 12; ++n)
    if (rootName == "PlayerAI_" + std::to_string(n)) return n;
  return std::nullopt;
}

float FacingAngle(engine::Vector2 press, engine::Vector2 current) {
  float radians = engine::Mathf::Atan2(current.y - press.y, current.x - press.x);
  return radians * -57.29578f + 0.0f + 90.0f;
}

WakeStep StepWakeCount(float uyanis, int temp_uyanis, int uyanis_sure, bool kaydir, bool leak) {
  WakeStep s{uyanis, temp_uyanis, false, false};
  if (leak && s.uyanis > 0) s.uyanis -= 0.01f;
  // Counted as the taps not yet leaked away, rounded up. The leak takes its 0.01 in the very frame a
  // tap lands, so a truncated count would sit one below the taps made and ask for one tap more than
  // needed: with 4 needed, the fourth tap would not wake the fighter, a fifth would. Rounded up, the
  // n-th of n needed taps wakes it, as long as it comes before the count has leaked a whole tap away.
  int whole = static_cast<int>(std::ceil(s.uyanis));
  if (whole != s.temp_uyanis) {
    s.temp_uyanis = whole;
    s.changed = true;
    s.getUp = !kaydir && whole >= uyanis_sure;
  }
  return s;
}

float AddTap(float uyanis, int uyanis_sure) { return uyanis < static_cast<float>(uyanis_sure) ? uyanis + 1 : uyanis; }

float LegSpring(float distance) { return distance == 0.0f ? 0.0f : 600.0f / (1.0f / distance); }

engine::Vector3 HeldTurnStep(engine::Vector3 now, float holderYaw, float maxDelta) {
  const engine::Vector3 goal{0, holderYaw, 0};
  // Each angle heads for the nearest reading of its goal, so 270 goes on to 360 rather than back to 0.
  engine::Vector3 near{now.x + engine::Mathf::DeltaAngle(now.x, goal.x), now.y + engine::Mathf::DeltaAngle(now.y, goal.y),
                       now.z + engine::Mathf::DeltaAngle(now.z, goal.z)};
  return engine::Vector3::MoveTowards(now, near, maxDelta);
}

float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

bool StandsOnFighter(engine::Vector3 pivot, float feet, float radius, engine::Vector3 otherPivot, float otherRadius) {
  float across = engine::Vector2(pivot.x - otherPivot.x, pivot.z - otherPivot.z).magnitude();
  return across < radius + otherRadius && feet > otherPivot.y;
}

}  // namespace fighter_rules
