// Every button the player can press clicks: each shipped scene, template and interface resource that
// holds a button also holds the click sound on the same object.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void ButtonsWithoutClick(const nlohmann::json& node, const std::string& path, std::vector<std::string>& out) {
  if (node.is_object()) {
    std::string here = path;
    if (node.contains("name") && node["name"].is_string()) here += "/" + node["name"].get<std::string>();
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
      bool button = false, click = false;
      for (const auto& c : *it) {
        std::string type = c.value("type", "");
        button |= type == "Button";
        click |= type == "ButtonClick";
      }
      if (button && !click) out.push_back(here);
    }
    for (const auto& [key, value] : node.items()) ButtonsWithoutClick(value, here, out);
  } else if (node.is_array()) {
    for (const auto& value : node) ButtonsWithoutClick(value, path, out);
  }
}

TEST(ButtonSounds, EveryShippedButtonCarriesTheClickSound) {
  const fs::path assets = fs::path(BRAWL_SOURCE_DIR) / "assets";
  int scenesRead = 0;
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    nlohmann::json file = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (file.is_discarded()) continue;  // the loader's own tests judge malformed files
    std::vector<std::string> missing;
    ButtonsWithoutClick(file, "", missing);
    for (const auto& where : missing) ADD_FAILURE() << fs::relative(entry.path(), assets).string() << ": " << where;
    scenesRead += entry.path().parent_path().filename() == "scenes";
  }
  EXPECT_GT(scenesRead, 0) << "no scene was read";
}

}  // namespace
