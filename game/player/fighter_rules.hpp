#pragma once
// The fighter's rules that need no scene: the difficulty by matches won, the fighter number from the
// template root's name, the facing angle of a drag, the wake-up tap count and the leg stiffness.

#include <optional>
#include <string_view>

#include "engine/core/math.hpp"

namespace fighter_rules {

struct WakeSettings {
  int uyanis_sure = 0;
  /// Opponents only: how reluctant to grab; 0 when the draw is not needed.
  int grab_seviye = 0;
};

/// Taps needed to wake and an opponent's grab reluctance by the number of matches won. `draw3` is a
/// uniform draw from 1 to 3, used by the first bracket's opponents only.
WakeSettings WakeSettingsFor(int matchesWon, bool isAI, int draw3);

/// 7 to 12 for template roots named "PlayerAI_7" to "PlayerAI_12", nothing otherwise.
std::optional<int> NumberFromRootName(std::string_view rootName);

/// Degrees from the press point to the drag point: up 0, right 90, down 180, left -90.
float FacingAngle(engine::Vector2 press, engine::Vector2 current);

/// One frame of a knocked-down fighter's tap count: the whole count it last acted on and whether it
/// has just reached enough taps to get up.
struct WakeStep {
  float uyanis = 0;
  int temp_uyanis = 0;
  bool changed = false;  // the whole count moved: the drivers go slack again
  bool getUp = false;
};
/// `leak` says whether the count leaks this frame (the player's fighter does, opponents do not).
WakeStep StepWakeCount(float uyanis, int temp_uyanis, int uyanis_sure, bool kaydir, bool leak);

/// A tap adds one while the count is below what is needed.
float AddTap(float uyanis, int uyanis_sure);

/// Spring of the hip and knee hinges after a fighter moved `distance` in one sample: 0 at rest.
float LegSpring(float distance);

/// One frame of a held fighter turning with its holder: its Euler angles move, as one vector, towards
/// lying at the holder's heading (0, holderYaw, 0) by at most `maxDelta` degrees. Readings come in
/// 0..360, so each angle is first taken to its goal's nearest reading: a fighter standing at z 270
/// lies down through 360, and a holder whose yaw reads 360 is not turned a whole round to 0.
engine::Vector3 HeldTurnStep(engine::Vector3 now, float holderYaw, float maxDelta);

/// Whether a fighter whose pivot is at `pivot`, with the lowest point of its body at height `feet`,
/// stands on another whose pivot (hip high) is at `otherPivot`: seen from above their bodies (of these
/// radii) overlap, which two fighters side by side never do, and its feet are above the other's hips.
bool StandsOnFighter(engine::Vector3 pivot, float feet, float radius, engine::Vector3 otherPivot, float otherRadius);

/// Angle in -180..180 for a reading in 0..360.
float Signed(float degrees);

}  // namespace fighter_rules
