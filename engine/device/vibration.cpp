#include "engine/device/haptics.hpp"

namespace engine::detail {

// A desktop has no motor to run; the haptic's log line is all it shows.
void Vibrate(HapticStrength) {}

}  // namespace engine::detail
