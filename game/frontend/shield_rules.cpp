/*
 * Stateless lookups and tests: each answer depends on the arguments and the constant tables alone.
 * ParsePlatform is built on PlatformName, so the two agree on spelling.
 */
#include "game/frontend/shield_rules.hpp"

namespace shield_rules {

bool ShieldForCity(const std::string& province, const std::string& city, bool current) {
  // Tested before the city list, so a listed city reported with this province still returns
  // `current`.
  if (province == kUndecidedProvince) return current;
  for (const char* shielded : kShieldedCities)
    if (city == shielded) return true;
  return false;
}

bool InShieldTime(const engine::LocalDateTime& now) {
  if (now.isWeekend()) return false;
  // Only whole hours are compared: 18:59 has hour 18 and passes, 06:59 has hour 6 and fails below.
  if (now.hour > 18) return false;
  return now.hour > 6;
}

std::optional<Platform> ParsePlatform(const std::string& name) {
  // A new channel needs an entry here and in PlatformName. "NONE" parses to Platform::NONE, not to
  // an empty result.
  for (Platform p : {Platform::NONE, Platform::OPPO, Platform::VIVO, Platform::HUAWEI})
    if (name == PlatformName(p)) return p;
  return std::nullopt;
}

const char* PlatformName(Platform p) {
  switch (p) {
    case Platform::OPPO: return "OPPO";
    case Platform::VIVO: return "VIVO";
    case Platform::HUAWEI: return "HUAWEI";
    default: return "NONE";
  }
}

ChannelButtons ButtonsFor(Platform p) {
  switch (p) {
    case Platform::OPPO: return {true, true, false, true};
    case Platform::VIVO: return {true, false, false, false};
    case Platform::HUAWEI: return {true, false, true, false};
    default: return {false, false, false, false};
  }
}

}  // namespace shield_rules
