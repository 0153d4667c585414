/*
 * Answers what the local time is from one of three sources: the system clock, a fixed time, or a
 * fixed start that advances with the run's clock. The choice lives in one shared state, which the
 * environment may fill once before its first use. Times set by code or environment all pass
 * through the parser, which checks them and works out the weekday.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/device/device.hpp"

namespace engine {

namespace {

struct ClockState {
  std::once_flag environmentRead;
  std::optional<LocalDateTime> fixed;
  bool runsOn = false;     // the fixed time advances with the run's clock
  double startedAt = 0.0;  // Time::realtimeSinceStartup when it was set
};

ClockState& clock() {
  static ClockState c;
  return c;
}

LocalDateTime FromTm(const std::tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday};
}

// ParseLocalTime, called inside the once block, must not touch the clock state through Now or
// SetFixedTime, or it would re-enter the same flag.
void ReadEnvironmentOnce() {
  std::call_once(clock().environmentRead, [] {
    const char* text = std::getenv("BRAWL_LOCAL_TIME");
    if (!text || !*text) return;
    if (auto t = Device::ParseLocalTime(text))
      clock().fixed = t;
    else
      Log::ErrorF("device: BRAWL_LOCAL_TIME \"{}\" is not YYYY-MM-DDTHH:MM:SS; using the system clock", text);
  });
}

// Seconds since 1970 of a calendar time, read as if it were UTC (calendar arithmetic only).
std::time_t CalendarSeconds(const LocalDateTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  return timegm(&tm);
}

LocalDateTime FromCalendarSeconds(std::time_t seconds) {
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  return FromTm(tm);
}

}  // namespace

std::optional<LocalDateTime> Device::ParseLocalTime(const std::string& text) {
  std::tm t{};
  char sep = 0;
  int consumed = 0;
  // %n is not counted in the result, so 6 fields means no seconds and 7 means seconds.
  // "2026-12-23T19:30" consumes 16 characters; a trailing ":" makes the size 17 and is refused.
  int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%n:%2d%n", &t.tm_year, &t.tm_mon, &t.tm_mday, &sep,
                           &t.tm_hour, &t.tm_min, &consumed, &t.tm_sec, &consumed);
  // Seconds may be left out: "2026-12-23T19:30".
  if (fields < 6 || static_cast<size_t>(consumed) != text.size() || (sep != 'T' && sep != ' ')) return std::nullopt;
  if (fields == 6) t.tm_sec = 0;
  LocalDateTime out{t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 0};
  if (out.month < 1 || out.month > 12 || out.day < 1 || out.day > 31 || out.hour > 23 || out.minute > 59 ||
      out.second > 60)
    return std::nullopt;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  std::time_t asUtc = timegm(&t);  // calendar arithmetic only; no time zone involved
  std::tm normalised{};
  gmtime_r(&asUtc, &normalised);
  // timegm rolls an impossible day into the next month: 31 April comes back as 1 May, and 1
  // differs from 31.
  if (normalised.tm_mday != out.day) return std::nullopt;  // 31 April and the like
  out.dayOfWeek = normalised.tm_wday;
  return out;
}

LocalDateTime Device::Now() {
  ReadEnvironmentOnce();
  if (clock().fixed && clock().runsOn) {
    // Time::Reset can put the run's clock back below startedAt; the clock then holds at its start
    // instead of going backwards. Fractions are dropped: 23:59:30 plus 45.9 s gives 00:00:15 the
    // next day, weekday included.
    double elapsed = std::max(0.0, Time::realtimeSinceStartup - clock().startedAt);
    return FromCalendarSeconds(CalendarSeconds(*clock().fixed) + static_cast<std::time_t>(elapsed));
  }
  if (clock().fixed) return *clock().fixed;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FromTm(local);
}

void Device::SetFixedTime(std::optional<LocalDateTime> time) {
  ReadEnvironmentOnce();
  if (time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time->year, time->month, time->day, time->hour,
                  time->minute, time->second);
    // An impossible date parses to nullopt, which puts the clock back on the system time.
    time = ParseLocalTime(text);  // works out the day of the week
  }
  clock().fixed = time;
  clock().runsOn = false;
}

void Device::SetClockStart(const LocalDateTime& start) {
  SetFixedTime(start);
  // Set after SetFixedTime, which clears runsOn; stays false when the start was refused.
  clock().runsOn = clock().fixed.has_value();
  clock().startedAt = Time::realtimeSinceStartup;
}

}  // namespace engine
