/*
 * Gives the motor's run time per strength, and 0 for values outside the enum.
 */
#include "engine/device/haptics.hpp"

namespace engine::detail {

int VibrationMilliseconds(HapticStrength strength) {
  switch (strength) {
    case HapticStrength::Light: return 10;
    case HapticStrength::Medium: return 20;
    case HapticStrength::Heavy: return 40;
  }
  return 0;
}

}  // namespace engine::detail
