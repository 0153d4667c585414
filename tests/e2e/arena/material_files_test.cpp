// The arena's material files are checked by --validate as materials: a bad field or a missing
// picture is a fault naming the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_brawl.hpp"

namespace {

namespace fs = std::filesystem;
using brawl::testing::RunBrawl;
using brawl::testing::TempDir;

TEST(MaterialFiles, ValidateChecksThemAsMaterials) {
  struct Case {
    const char* name;
    const char* text;
    const char* says;  // empty: no fault
  } cases[] = {
      {"a good one", R"({"color": "#FFFFFF", "texture": "Floor/checker", "tiling": 4})", ""},
      {"a bad tiling", R"({"color": "#FFFFFF", "tiling": "wide"})", "/tiling: expected metres"},
      {"a missing picture", R"({"color": "#FFFFFF", "texture": "Floor/nothing"})", "resource \"Floor/nothing\" not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::path assets = dir.path() / "assets";
    fs::copy(fs::path(BRAWL_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    std::string file = (assets / "resources" / "Material" / "Test.json").string();
    std::ofstream(file) << c.text;
    auto r = RunBrawl({"--assets", assets.string(), "--validate"});
    if (*c.says == 0) {
      EXPECT_EQ(r.exitCode, 0) << r.out;
    } else {
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_NE(r.out.find(file + ": "), std::string::npos) << r.out;
      EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
  }
}

}  // namespace
