/*
 * Exercises the clock, language, network, feedback and URL functions of Device. They are static
 * calls whose settings outlast a test, which is why tests end by setting the clock, the
 * reachability or the opener again. The URL tests run a small shell script in place of the browser
 * opener; it works as a process of its own, so its result is awaited through a file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/device/device.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(DeviceClock, FixedTimesKnowTheirWeekday) {
  struct Case {
    const char* text;
    bool valid;
    int dayOfWeek;
    bool weekend;
  };
  // Weekdays count from Sunday as 0. 29 February is accepted in 2024, a leap year, and refused in
  // 2023. A date without a time and a trailing Z are refused as well.
  for (Case c : {Case{"2024-05-08T19:30:00", true, 3, false}, Case{"2024-05-06 07:00:00", true, 1, false},
                 Case{"2024-05-12T12:00:00", true, 0, true}, Case{"2024-02-29T00:00:00", true, 4, false},
                 Case{"2023-02-29T00:00:00", false, 0, false}, Case{"2024-13-01T00:00:00", false, 0, false},
                 Case{"2024-05-08", false, 0, false}, Case{"2024-05-08T19:30:00Z", false, 0, false}}) {
    SCOPED_TRACE(c.text);
    auto t = Device::ParseLocalTime(c.text);
    ASSERT_EQ(t.has_value(), c.valid);
    if (!t) continue;
    EXPECT_EQ(t->dayOfWeek, c.dayOfWeek);
    EXPECT_EQ(t->isWeekend(), c.weekend);
  }
  // The weekday is left out of the initialiser on purpose, so that the 3 below, a Wednesday, can
  // only come from the date.
  Device::SetFixedTime(LocalDateTime{2024, 5, 8, 19, 30, 0});
  LocalDateTime now = Device::Now();
  EXPECT_EQ(now.hour, 19);
  EXPECT_EQ(now.dayOfWeek, 3) << "worked out, not taken from the caller";
  // Hands the clock back to the system. The current date is unknown to the test, so only a lower
  // bound on the year can be checked.
  Device::SetFixedTime(std::nullopt);
  EXPECT_GE(Device::Now().year, 2024);
}

TEST(DeviceClock, MinutesWithoutSecondsAreAccepted) {
  auto t = Device::ParseLocalTime("2026-12-23T19:30");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->dayOfWeek, 3);
  EXPECT_EQ(t->minute, 30);
  EXPECT_EQ(t->second, 0);
  // Seconds may be missing, but not half there: a dangling colon, minutes without their colon, a
  // lone hour and a letter among the digits are each refused.
  for (const char* bad : {"2026-12-23T19", "2026-12-23T19:30:", "2026-12-23T1930", "2026-12-23T19:3x"})
    EXPECT_FALSE(Device::ParseLocalTime(bad)) << bad;
}

TEST(DeviceClock, AStartTimeRunsOnWithTheRunsClockAcrossMidnightAndWeekdays) {
  Time::Reset();
  // Starts at 10 and not at 0, so the test fails if the clock adds the whole running time instead
  // of the time since SetClockStart.
  Time::realtimeSinceStartup = 10.0;
  Device::SetClockStart(*Device::ParseLocalTime("2026-12-25T23:59:30"));  // a Friday
  // 29.9 s after 23:59:30 still reads 59, as fractions are cut off and not rounded. At 30 s the
  // date and weekday roll over to Saturday, 6. A day and 45 s later it is 00:00:15 on the 27th, a
  // Sunday, so the weekday wraps from 6 to 0.
  struct Case {
    double later;
    int day, hour, minute, second, dayOfWeek;
  } cases[] = {{0, 25, 23, 59, 30, 5}, {29.9, 25, 23, 59, 59, 5}, {30, 26, 0, 0, 0, 6}, {86400 + 45, 27, 0, 0, 15, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.later);
    Time::realtimeSinceStartup = 10.0 + c.later;
    LocalDateTime now = Device::Now();
    EXPECT_EQ(now.day, c.day);
    EXPECT_EQ(now.hour, c.hour);
    EXPECT_EQ(now.minute, c.minute);
    EXPECT_EQ(now.second, c.second);
    EXPECT_EQ(now.dayOfWeek, c.dayOfWeek);
  }
  // A fixed time takes precedence over the running start time, so the hour added next must not
  // show.
  Device::SetFixedTime(LocalDateTime{2024, 5, 8, 19, 30, 0});
  Time::realtimeSinceStartup += 3600;
  EXPECT_EQ(Device::Now().hour, 19) << "a fixed time stays fixed";
  Device::SetFixedTime(std::nullopt);
  Time::Reset();
}

TEST(DeviceLanguage, LocaleStringsNameTheLanguage) {
  struct Case {
    const char* locale;
    const char* code;
    const char* region;
    const char* name;
  };
  // Anything from a dot or an @ on is dropped before the language and region are split at the
  // underscore. The region decides between the two Chinese names, C and POSIX count as English,
  // and an unlisted language keeps its codes under the name "Unknown".
  for (Case c : {Case{"zh_CN.UTF-8", "zh", "CN", "ChineseSimplified"}, Case{"zh_TW.UTF-8", "zh", "TW", "ChineseTraditional"},
                 Case{"en_US.UTF-8", "en", "US", "English"}, Case{"ja_JP", "ja", "JP", "Japanese"},
                 Case{"de_DE@euro", "de", "DE", "German"}, Case{"fr", "fr", "", "French"},
                 Case{"C.UTF-8", "en", "", "English"}, Case{"POSIX", "en", "", "English"},
                 Case{"xx_YY", "xx", "YY", "Unknown"}}) {
    SCOPED_TRACE(c.locale);
    SystemLanguage l = Device::LanguageFromLocale(c.locale);
    EXPECT_EQ(l.code, c.code);
    EXPECT_EQ(l.region, c.region);
    EXPECT_EQ(l.name, c.name);
  }
}

TEST(DeviceLanguage, LcAllWinsOverLang) {
  // Copied into strings before anything is set, as setenv may invalidate what getenv returned. The
  // test for null is needed because a std::string must not be built from a null pointer.
  std::string savedAll = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
  std::string savedLang = std::getenv("LANG") ? std::getenv("LANG") : "";
  setenv("LANG", "en_GB.UTF-8", 1);
  setenv("LC_ALL", "zh_CN.UTF-8", 1);
  EXPECT_EQ(Device::Language().code, "zh");
  unsetenv("LC_ALL");
  // LC_MESSAGES ranks between LC_ALL and LANG, so a value from the surrounding environment could
  // hide the LANG set above.
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(Device::Language().region, "GB");
  savedAll.empty() ? unsetenv("LC_ALL") : setenv("LC_ALL", savedAll.c_str(), 1);
  setenv("LANG", savedLang.c_str(), 1);
}

TEST(DeviceNetwork, ReachableUnlessToldOtherwise) {
  EXPECT_TRUE(Device::isOnline());
  Device::SetReachability(NetworkReachability::NotReachable);
  EXPECT_FALSE(Device::isOnline());
  // Puts the network back, since the setting is static and would reach the tests that run later.
  Device::SetReachability(NetworkReachability::ViaLocalArea);
}

TEST(DeviceFeedback, ReviewAndHapticsAreLogged) {
  LogCapture log;
  Device::RequestReview();
  Device::Haptic(HapticStrength::Light);
  Device::Haptic(HapticStrength::Medium);
  Device::Haptic(HapticStrength::Heavy);
  EXPECT_TRUE(log.Contains("device: in-app review requested"));
  for (const char* s : {"light", "medium", "heavy"}) EXPECT_TRUE(log.Contains(std::string("device: haptic ") + s)) << s;
}

// Points Device at a recording script in a fresh temporary directory. `script` and `record` are
// built from `dir`, so `dir` has to stay declared before them.
class OpenUrlTest : public ::testing::Test {
 protected:
  // The script writes to a .part file and then renames it, so that `record` appears only once it
  // is complete. Without the execute permission the script could not be started, and with headless
  // left on the URL would only be logged.
  void SetUp() override {
    // A stand-in opener that records each argument it was given on a line of its own.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << record << ".part\nmv "
                          << record << ".part " << record << "\n";
    fs::permissions(script, fs::perms::owner_all);
    Device::SetUrlOpener(script.string());
    Device::SetHeadless(false);
  }
  void TearDown() override {
    Device::SetUrlOpener("xdg-open");
    fs::remove_all(dir);
  }
  // The opener may still be running when OpenURL returns, so this polls until the file exists. If
  // it never appears, the result is an empty string and the caller's comparison fails.
  std::string Recorded() {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // only against a hang
    while (!fs::exists(record) && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(record);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir = [] {
    // mkdtemp replaces the X's in place and creates the directory, so it needs a writable string;
    // the unique name keeps parallel runs apart.
    std::string pattern = (fs::temp_directory_path() / "brawl-url-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }();
  fs::path script = dir / "opener";
  fs::path record = dir / "args";
};

TEST_F(OpenUrlTest, TheUrlReachesTheOpenerAsOneUninterpretedArgument) {
  fs::path canary = dir / "canary";
  // If a shell parsed this text, it would run touch and create the canary. ${IFS} stands in for
  // the space, because a URL with a real space is refused, as the next test shows.
  std::string url = "https://store.example/app?id=1&ref=$(touch${IFS}" + canary.string() + ");`id`|x";
  ASSERT_TRUE(Device::OpenURL(url));
  EXPECT_EQ(Recorded(), url + "\n");
  EXPECT_FALSE(fs::exists(canary)) << "no shell saw the URL";
}

TEST_F(OpenUrlTest, OnlyWebAddressesAreOpened) {
  // Besides other schemes, this covers text the opener could take for an option, white space
  // inside an otherwise good address, and the empty string. Each must give false and exactly one
  // logged error.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://a.example/x y",
                          "https://a.example/\n--flag", ""}) {
    SCOPED_TRACE(url);
    LogCapture log;
    EXPECT_FALSE(Device::OpenURL(url));
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  EXPECT_FALSE(fs::exists(record));
}

TEST_F(OpenUrlTest, WithoutADisplayTheUrlIsOnlyLogged) {
  Device::SetHeadless(true);
  LogCapture log;
  // Logging counts as success here, so callers get true although nothing was opened.
  EXPECT_TRUE(Device::OpenURL("https://example.org/"));
  EXPECT_TRUE(log.Contains("https://example.org/"));
  // There is no event to wait for when nothing should happen; the pause gives a wrongly started
  // opener time to leave its file.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(record));
}

}  // namespace
