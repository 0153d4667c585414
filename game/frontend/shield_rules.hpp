#pragma once
// The rules that decide the shield (restricted advertising) and the channel buttons, apart from the
// bridge that applies them, so each can be checked on its own.

#include <array>
#include <optional>
#include <string>

#include "engine/device/device.hpp"

/// The distribution channel the host reports.
enum class Platform { NONE = 0, OPPO = 1, VIVO = 2, HUAWEI = 3 };

namespace shield_rules {

/// City names that turn the shield on, in the order they are tested.
inline constexpr std::array<const char*, 15> kShieldedCities = {
    "厦门市", "广州市", "北京市", "西安市", "深圳市", "苏州市", "长沙市", "南京市",
    "东莞市", "杭州市", "重庆市", "成都市", "武汉市", "福州市", "上海市"};

/// The province whose answers leave the shield as it was.
inline constexpr const char* kUndecidedProvince = "广东省";

/// The shield after a lookup answer: unchanged in the undecided province, otherwise on exactly when
/// the city is one of the shielded ones.
bool ShieldForCity(const std::string& province, const std::string& city, bool current);

/// On Monday to Friday from 07:00 to 18:59, off otherwise.
bool InShieldTime(const engine::LocalDateTime& now);

/// A channel name exactly as the host spells it ("OPPO"); anything else is no channel name.
std::optional<Platform> ParsePlatform(const std::string& name);
const char* PlatformName(Platform p);

/// Which channel buttons a channel shows, and whether it sets the shield from the time rule. The
/// add-icon button is hidden on every channel.
struct ChannelButtons {
  bool privacy, moreGames, quit;
  bool shieldFromTime;
};
ChannelButtons ButtonsFor(Platform p);

}  // namespace shield_rules
