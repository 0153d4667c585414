// The grab sandbox run headless with scripted input, judged from the trace and the debug log: a
// standing grab of the opponent straight ahead, its lift, the throw on a tap and the arms settling.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_brawl.hpp"

using brawl::testing::ReadFile;
using brawl::testing::RunBrawl;
using brawl::testing::TempDir;

namespace {

namespace fs = std::filesystem;

struct Row {
  std::map<std::string, double> v;
  double operator[](const std::string& k) const { return v.at(k); }
};

std::vector<Row> FighterRows(const std::string& csv, int number) {
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> header;
  std::istringstream h(line);
  for (std::string cell; std::getline(h, cell, ',');) header.push_back(cell);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    Row row;
    std::string cell;
    for (size_t i = 0; std::getline(l, cell, ',') && i < header.size(); ++i)
      if (header[i] != "scene") row.v[header[i]] = cell.empty() ? 0.0 : std::stod(cell);
    if (static_cast<int>(row["number"]) == number) rows.push_back(row);
  }
  return rows;
}

/// The shipped assets with the grab sandbox in the build list.
std::string AssetsWithGrabSandbox(const TempDir& dir) {
  fs::path src = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets";
  fs::path dst = dir.path() / "assets";
  fs::copy(src, dst, fs::copy_options::recursive);
  std::string project = ReadFile((dst / "project.json").string());
  auto at = project.find("\"sandbox\"");
  project.insert(at, "\"grab_sandbox\", ");
  std::ofstream(dst / "project.json") << project;
  return dst.string();
}

struct Run {
  std::vector<Row> player, opponent;
  std::string log;
};

std::string Tap(double t) {
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"press\", \"x\": 540, \"y\": 900}\n{\"t\": " +
         std::to_string(t + 0.05) + ", \"type\": \"release\", \"x\": 540, \"y\": 900}\n";
}

Run RunGrabSandbox(double seconds, const std::string& script) {
  TempDir dir;
  std::string assets = AssetsWithGrabSandbox(dir);
  std::string prefs = dir.File("prefs.db");
  for (const char* key : {"tutorial2", "tutorial3"}) RunBrawl({"prefs", "--prefs", prefs, "set", key, "1"});
  std::vector<std::string> args = {"--headless", "--assets", assets, "--scene", "grab_sandbox", "--seconds",
                                   std::to_string(seconds), "--seed", "7", "--prefs", prefs, "--trace",
                                   dir.File("trace.csv"), "--input", dir.Write("input.jsonl", script)};
  auto r = RunBrawl(args);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  Run run;
  std::string csv = ReadFile(dir.File("trace.csv"));
  run.player = FighterRows(csv, 0);
  run.opponent = FighterRows(csv, 1);
  run.log = r.err;
  return run;
}

/// Time of the first row at or after `from` where the predicate holds; -1 if none.
template <typename P> double FirstTime(const std::vector<Row>& rows, double from, P pred) {
  for (auto& row : rows)
    if (row["time"] >= from && pred(row)) return row["time"];
  return -1;
}

TEST(GrabSandbox, APressClaimsTheOpponentAheadLiftsItAndATapThrowsIt) {
  const double press = 0.3, tap = 1.6;
  auto run = RunGrabSandbox(5, Tap(press) + Tap(tap));
  ASSERT_FALSE(run.player.empty());
  ASSERT_FALSE(run.opponent.empty());

  double claimed = FirstTime(run.opponent, 0, [](const Row& r) { return r["holder"] == 0; });
  ASSERT_GE(claimed, 0) << run.log;
  EXPECT_LE(claimed - press, 0.4);
  EXPECT_EQ(FirstTime(run.opponent, claimed, [](const Row& r) { return r["dustu"] == 0; }), -1)
      << "the held opponent stays down";
  EXPECT_NE(run.log.find("omuzrot"), std::string::npos);

  double lifting = FirstTime(run.player, 0, [](const Row& r) { return r["kaldiririyor"] == 1; });
  EXPECT_NEAR(lifting, claimed, 0.05) << "the bend starts with the claim";
  double armsUp = FirstTime(run.player, 0, [](const Row& r) { return r["kollarhavada"] == 1; });
  ASSERT_GE(armsUp, 0);
  EXPECT_NEAR(armsUp - claimed, 0.25 + 0.3, 0.06) << "lift 0.25 s after the claim, 0.3 s long";

  // Letting go about 1 s after the tap clears the holder; the arms settle 1 s later.
  double released = FirstTime(run.opponent, tap, [](const Row& r) { return r["holder"] == -1; });
  ASSERT_GE(released, 0);
  EXPECT_NEAR(released - tap, 1.0, 0.1);
  EXPECT_NE(run.log.find("FirlatildiPlayer"), std::string::npos);
  double settled = FirstTime(run.player, released, [](const Row& r) { return r["kaldiririyor"] == 0; });
  EXPECT_NEAR(settled - released, 1.0, 0.1);
  EXPECT_EQ(FirstTime(run.player, settled, [](const Row& r) { return r["kollarhavada"] == 1; }), -1);

  // Where the thrown fighter comes to rest, against where the thrower let go.
  Row atRelease;
  for (auto& r : run.player)
    if (r["time"] <= released) atRelease = r;
  auto& rest = run.opponent.back();
  EXPECT_GE(std::hypot(rest["x"] - atRelease["x"], rest["z"] - atRelease["z"]), 3.0);
}

TEST(GrabSandbox, WithoutAPressNobodyIsClaimed) {
  auto run = RunGrabSandbox(2, "");
  for (auto& r : run.opponent) ASSERT_EQ(r["holder"], -1);
  for (auto& r : run.player) ASSERT_EQ(r["kaldiririyor"], 0);
}

}  // namespace
