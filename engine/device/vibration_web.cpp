#include <emscripten.h>

#include "engine/device/haptics.hpp"

namespace engine::detail {

namespace {
// Browsers without a motor (desktops, iOS Safari) have no navigator.vibrate, and a page that has not yet
// been touched may be refused; either way a haptic is a nicety, never an error.
EM_JS(void, brawl_vibrate, (int milliseconds), {
  if (typeof navigator !== "undefined" && typeof navigator.vibrate === "function") navigator.vibrate(milliseconds);
});
}  // namespace

void Vibrate(HapticStrength strength) { brawl_vibrate(VibrationMilliseconds(strength)); }

}  // namespace engine::detail
