/*
 * Holds the network reachability in one function-local state and turns feedback requests into log
 * lines, passing haptics on to the platform's vibration call. Both reachability accessors read the
 * environment first, so it supplies only the starting value.
 */
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/log.hpp"
#include "engine/device/device.hpp"
#include "engine/device/haptics.hpp"

namespace engine {

namespace {

struct NetworkState {
  std::once_flag environmentRead;
  NetworkReachability reachability = NetworkReachability::ViaLocalArea;
};

NetworkState& network() {
  static NetworkState s;
  return s;
}

// Runs its body once per process. An unset or empty variable keeps the default silently; an
// unknown word keeps it too, with an error line.
void ReadEnvironmentOnce() {
  std::call_once(network().environmentRead, [] {
    const char* v = std::getenv("BRAWL_NETWORK");
    if (!v || !*v) return;
    if (std::strcmp(v, "offline") == 0)
      network().reachability = NetworkReachability::NotReachable;
    else if (std::strcmp(v, "carrier") == 0)
      network().reachability = NetworkReachability::ViaCarrier;
    else if (std::strcmp(v, "wifi") == 0)
      network().reachability = NetworkReachability::ViaLocalArea;
    else
      Log::ErrorF("device: BRAWL_NETWORK \"{}\" is not offline, carrier or wifi; network is reachable", v);
  });
}

}  // namespace

NetworkReachability Device::reachability() {
  ReadEnvironmentOnce();
  return network().reachability;
}

void Device::SetReachability(NetworkReachability r) {
  // Must come before the assignment: otherwise the first later query would read the environment
  // and overwrite the value set here.
  ReadEnvironmentOnce();
  network().reachability = r;
}

void Device::RequestReview() { Log::Debug("device: in-app review requested"); }

void Device::Haptic(HapticStrength strength) {
  const char* name = strength == HapticStrength::Light ? "light" : strength == HapticStrength::Medium ? "medium" : "heavy";
  Log::DebugF("device: haptic {}", name);
  detail::Vibrate(strength);
}

}  // namespace engine
