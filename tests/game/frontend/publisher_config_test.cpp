// The publisher layer's configuration and the cross-promotion banner that uses its store page: safe
// defaults, one error line per refused value, and the store page reaching the device's opener as it is.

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
#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/frontend/PublisherConfig.hpp"
#include "game/frontend/reklam_maple.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Config : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsole(false); }
  void TearDown() override {
    fs::remove_all(dir);
    PublisherConfig::Use({});
  }
  PublisherConfig Read(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load() reads it.
    std::ofstream(path) << text;
    return PublisherConfig::Load(path);
  }
  fs::path dir = [] {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and the name
    // it makes keeps parallel runs apart.
    std::string pattern = (fs::temp_directory_path() / "brawl-publisher-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }();
  // Must stay declared after `dir`, because members are initialised in the order of declaration.
  std::string path = (dir / "publisher.json").string();
  LogCapture log;
};

TEST_F(Config, UrlsThatAreNotWebAddressesAreRefusedWithOneErrorLineEach) {
  struct Case {
    const char* text;
    std::string lookup, store;
    // One entry for each expected error, in the order they are logged. A refused value comes back
    // empty, while an empty string is accepted without an error.
    std::vector<std::string> errorsMention;
  } cases[] = {
      {R"({"ipLookupUrl": "https://ip.example/q", "storePageUrl": "http://store.example/maple"})",
       "https://ip.example/q", "http://store.example/maple", {}},
      {R"({"ipLookupUrl": "ftp://ip.example/q"})", "", "", {"/ipLookupUrl"}},
      {R"({"ipLookupUrl": "file:///etc/passwd", "storePageUrl": "javascript:void"})", "", "",
       {"/ipLookupUrl", "/storePageUrl"}},
      {R"({"storePageUrl": "https://store.example/a b"})", "", "", {"/storePageUrl"}},
      {R"({"storePageUrl": "https://"})", "", "", {"/storePageUrl"}},
      {R"({"ipLookupUrl": 7})", "", "", {"/ipLookupUrl"}},
      {R"({"ipLookupUrl": "", "storePageUrl": ""})", "", "", {}},
      {R"({"ipLookup": "https://ip.example/q"})", "", "", {"/ipLookup"}},
      {R"([1, 2)", "", "", {"not valid JSON"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log.Clear();
    PublisherConfig config = Read(c.text);
    EXPECT_EQ(config.ipLookupUrl, c.lookup);
    EXPECT_EQ(config.storePageUrl, c.store);
    // Has to be an ASSERT, since the loop below indexes the error list by the expected count.
    ASSERT_EQ(log.Errors().size(), c.errorsMention.size());
    for (size_t i = 0; i < c.errorsMention.size(); ++i) {
      EXPECT_NE(log.Errors()[i].find(path), std::string::npos) << log.Errors()[i];
      EXPECT_NE(log.Errors()[i].find(c.errorsMention[i]), std::string::npos) << log.Errors()[i];
    }
  }
}

TEST_F(Config, AdUnitsAreReadAndAMissingFileGivesTheSafeDefaults) {
  PublisherConfig config = Read(R"({"adUnits": {"interstitial": "i-1", "rewarded": "r-2", "banner": "b-3"}})");
  EXPECT_EQ(config.interstitialAdUnitId, "i-1");
  EXPECT_EQ(config.rewardedAdUnitId, "r-2");
  EXPECT_EQ(config.bannerAdUnitId, "b-3");
  // A file that does not exist counts as nothing configured, not as an error; a file with broken
  // JSON does log one.
  PublisherConfig missing = PublisherConfig::Load((dir / "none.json").string());
  EXPECT_TRUE(missing.ipLookupUrl.empty()) << "no lookup: the shield stays on";
  EXPECT_TRUE(missing.storePageUrl.empty());
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Config, TheShippedConfigurationLoadsCleanlyWithNoLookup) {
  PublisherConfig shipped = PublisherConfig::Load(BRAWL_SOURCE_DIR "/assets/config/publisher.json");
  // The message indexes the first error, which works because gtest evaluates it only when the
  // check fails.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
  EXPECT_TRUE(shipped.ipLookupUrl.empty());
}

class CrossPromotion : public Config {
 protected:
  void TearDown() override {
    Device::SetUrlOpener("xdg-open");
    Screen::SetSize({540, 960});
    // This override replaces the base version, so the directory and the configuration are cleaned
    // up only through this call.
    Config::TearDown();
  }
  GameObject* Banner() {
    GameObject* o = world.CreateObject("maple");
    // The starting sizes, 100 and 50, differ from each other and from the fixed size, so an
    // untouched element can be told from a resized one. They are set before the component gets its
    // first frame.
    o->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    world.CreateObject("picture", &o->transform())->AddComponent<RectTransform>()->sizeDelta = {50, 50};
    o->AddComponent<reklam_maple>();
    world.Frame(1.0f / 60);
    return o;
  }
  World world;
};

TEST_F(CrossPromotion, OnAWideScreenTheBannerAndItsPictureTakeTheirFixedSize) {
  struct Case {
    // Width over height decides: 1080 / 1512 is about 0.714 and stays as it was, 1080 / 1500 is
    // 0.72 and is resized, so the limit lies between the two.
    Vector2 screen;
    bool sized;
  } cases[] = {{{540, 960}, false}, {{1080, 1512}, false}, {{1080, 1500}, true}, {{1280, 800}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.x / c.screen.y);
    log.Clear();
    // Set before Banner(), whose single frame is when the component looks at the screen.
    Screen::SetSize(c.screen);
    GameObject* o = Banner();
    Vector2 expected = c.sized ? Vector2{760, 882} : Vector2{100, 100};
    EXPECT_EQ(o->GetComponent<RectTransform>()->sizeDelta.x, expected.x);
    EXPECT_EQ(o->GetComponent<RectTransform>()->sizeDelta.y, expected.y);
    EXPECT_EQ(o->transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->sizeDelta.x,
              c.sized ? 760.0f : 50.0f);
    EXPECT_EQ(log.Contains("sized"), c.sized);
    EXPECT_TRUE(log.Contains("Screen height: "));
  }
}

TEST_F(CrossPromotion, TheStorePageGoesToTheDevicesOpenerAsOneArgument) {
  fs::path record = dir / "args", script = dir / "opener";
  // The script writes one line for each argument into a .part file and then renames it. The
  // waiting loop can therefore see the record only once it is complete.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << record.string()
                        << ".part\nmv " << record.string() << ".part " << record.string() << "\n";
  fs::permissions(script, fs::perms::owner_all);
  Device::SetUrlOpener(script.string());
  Device::SetHeadless(false);
  PublisherConfig config;
  // The address carries characters that a shell would act on: &, ;, $( ) and backticks. If it went
  // through a shell, it would be split or changed.
  config.storePageUrl = "https://store.example/app?id=maple&ref=brawl;$(id)`id`";
  PublisherConfig::Use(config);
  GameObject* o = Banner();
  o->GetComponent<reklam_maple>()->Link_maple();
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // only against a hang
  // The opener runs on its own, so the test polls for its record instead of expecting it when
  // Link_maple() returns.
  while (!fs::exists(record) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::ifstream in(record);
  // Exactly one line, equal to the address, means it arrived whole and as the only argument.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), config.storePageUrl + "\n");

  PublisherConfig::Use({});  // nothing configured: nothing opened
  log.Clear();
  // With the old record gone, a file that turns up again can only come from a new start of the
  // opener.
  fs::remove(record);
  o->GetComponent<reklam_maple>()->Link_maple();
  EXPECT_TRUE(log.Contains("no store page configured"));
  // Gives an opener started by mistake some time to leave its record before the check.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(record));
  // The fixture's TearDown does not restore this setting, so the test does it here.
  Device::SetHeadless(true);
}

}  // namespace
