#pragma once
// What the game asks of the device: the local clock, whether the network is reachable, the system
// language, opening a URL, the store's review prompt and haptic feedback. On the desktop the last two
// are debug lines, reachability is configuration, and URLs go to the desktop's opener (never a shell).

#include <optional>
#include <string>

namespace engine {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12
  int hour = 0, minute = 0, second = 0;
  int dayOfWeek = 4;  // 0 = Sunday … 6 = Saturday
  bool isWeekend() const { return dayOfWeek == 0 || dayOfWeek == 6; }
};

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };
enum class HapticStrength { Light, Medium, Heavy };

struct SystemLanguage {
  std::string code;    // ISO 639-1, "zh"; "en" when the system says nothing usable
  std::string region;  // "CN", or ""
  std::string name;    // "ChineseSimplified", "ChineseTraditional", "English", "Japanese", … or "Unknown"
};

class Device {
 public:
  // ---- Clock ----
  /// The local date and time: the system clock, unless fixed (tests, or BRAWL_LOCAL_TIME set to
  /// "YYYY-MM-DDTHH:MM:SS" in the environment).
  static LocalDateTime Now();
  /// Fixes the clock; nullopt returns to the system clock. The day of the week is worked out.
  static void SetFixedTime(std::optional<LocalDateTime> time);
  /// Sets the clock to `start` from now on, running on with the run's clock (Time::realtimeSinceStartup:
  /// the virtual clock in headless runs, so a run is repeatable). The brawl option --clock uses it.
  static void SetClockStart(const LocalDateTime& start);
  /// Parses "YYYY-MM-DDTHH:MM:SS" or "YYYY-MM-DDTHH:MM" (or with a space instead of the T); nullopt if
  /// malformed. Fills the day of the week.
  static std::optional<LocalDateTime> ParseLocalTime(const std::string& text);

  // ---- Network ----
  /// Desktop: ViaLocalArea unless set, or unless BRAWL_NETWORK is "offline", "carrier" or "wifi".
  static NetworkReachability reachability();
  static void SetReachability(NetworkReachability r);
  static bool isOnline() { return reachability() != NetworkReachability::NotReachable; }

  // ---- Language ----
  /// From LC_ALL, then LC_MESSAGES, then LANG ("zh_CN.UTF-8" → zh, CN, ChineseSimplified).
  static SystemLanguage Language();
  /// The same, from a locale string as those variables hold it.
  static SystemLanguage LanguageFromLocale(const std::string& locale);

  // ---- URLs ----
  /// Opens an http or https URL in the system's browser or store: runs the opener (xdg-open) directly
  /// with the URL as its single argument. Returns false (error line) for another scheme, a URL with
  /// control characters or spaces, or when the opener cannot be started. In a run without a display
  /// the URL is only logged.
  static bool OpenURL(const std::string& url);
  /// Why `url` is not an address the device opens or fetches (not http or https, no host, spaces or
  /// control characters), or null when it is one.
  static const char* WebUrlProblem(const std::string& url);
  /// Replaces the opener program (tests, or a desktop without xdg-open).
  static void SetUrlOpener(const std::string& program);
  /// Forces log-only URL opening on or off (default: on when neither DISPLAY nor WAYLAND_DISPLAY is set).
  static void SetHeadless(bool headless);

  // ---- Feedback ----
  /// Asks the store for its review prompt. Desktop: a debug line.
  static void RequestReview();
  /// A haptic pulse. Desktop: a debug line "device: haptic light|medium|heavy".
  static void Haptic(HapticStrength strength);
};

}  // namespace engine
