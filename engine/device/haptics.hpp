#pragma once
// The platform's half of a haptic: the desktop has no motor and only logs (device_feedback.cpp); the
// browser asks the phone to vibrate.

#include "engine/device/device.hpp"

namespace engine::detail {

/// How long the motor runs for each strength, in milliseconds: short taps a finger can tell apart.
int VibrationMilliseconds(HapticStrength strength);
/// Runs the device's vibration motor, where there is one. Nothing on the desktop.
void Vibrate(HapticStrength strength);

}  // namespace engine::detail
