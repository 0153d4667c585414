/*
 * Holds the project-wide layer names, collision masks and scene build list, and fills them from a
 * JSON file. Load gathers everything into local copies, noting each fault with its position in the
 * document, and stores the copies only if no fault was found. Layers are read before collision
 * pairs because pairs may use names defined in the same file.
 */
#include "engine/scene/project_settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/quoted.hpp"
#include "engine/core/text_file.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

ProjectSettings& ProjectSettings::Get() {
  static ProjectSettings s;
  return s;
}

void ProjectSettings::ResetToDefaults() {
  for (auto& n : layerNames_) n.clear();
  layerNames_[0] = "Default";
  layerNames_[1] = "TransparentFX";
  layerNames_[2] = "Ignore Raycast";
  layerNames_[4] = "Water";
  layerNames_[5] = "UI";
  // All bits set means each layer collides with all 32, itself included.
  collisionMask_.fill(0xFFFFFFFFu);
  buildList_.clear();
}

int ProjectSettings::LayerIndex(std::string_view name) const {
  // Unnamed layers are skipped, so looking up an empty name gives -1 rather than the first free
  // slot. If two layers share a name, the lower index wins.
  for (size_t i = 0; i < layerNames_.size(); ++i)
    if (!layerNames_[i].empty() && layerNames_[i] == name) return static_cast<int>(i);
  return -1;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
  // Changes one direction only. It is called for both orders to keep the matrix symmetric, with
  // indices wrapped to 0 to 31 so the shift stays in range.
  auto set = [&](int x, int y) {
    if (collide)
      collisionMask_[static_cast<size_t>(x)] |= 1u << y;
    else
      collisionMask_[static_cast<size_t>(x)] &= ~(1u << y);
  };
  set(a & 31, b & 31);
  set(b & 31, a & 31);
}

// Unknown names add nothing and raise no error. With the default names, "Water" (4) and "UI" (5)
// give 16 | 32 = 48.
uint32_t ProjectSettings::GetMask(std::initializer_list<std::string_view> names) const {
  uint32_t m = 0;
  for (auto n : names)
    if (int i = LayerIndex(n); i >= 0) m |= 1u << i;
  return m;
}

int ProjectSettings::BuildIndexOf(std::string_view scene) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == scene) return static_cast<int>(i);
  return -1;
}

bool ProjectSettings::Load(const std::string& path, std::vector<std::string>& errors) {
  using nlohmann::json;
  // The caller's list may already hold errors, so success is judged by whether it grew.
  size_t before = errors.size();
  std::string text, problem;
  if (!ReadTextFile(path, text, problem)) {
    errors.push_back(path + ": " + problem);
    return false;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    errors.push_back(path + ":/: not a JSON object");
    return false;
  }
  auto fail = [&](const std::string& ptr, const std::string& msg) { errors.push_back(path + ":" + ptr + ": " + msg); };
  // Names start from the current ones, so layers the file omits keep theirs. Masks and build list
  // start afresh: a file without "buildList" leaves the list empty.
  std::array<std::string, 32> names = layerNames_;
  std::array<uint32_t, 32> masks;
  masks.fill(0xFFFFFFFFu);
  std::vector<std::string> build;

  // An unknown key is a fault too, so a misspelt section fails the load instead of being ignored.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "layers" && it.key() != "collision" && it.key() != "buildList")
      fail("/" + it.key(), "unknown setting");

  if (doc.contains("layers")) {
    const json& layers = doc["layers"];
    if (!layers.is_object()) fail("/layers", "expected an object of layer index to name");
    else
      for (auto it = layers.begin(); it != layers.end(); ++it) {
        int idx = -1;
        try {
          size_t used = 0;
          idx = std::stoi(it.key(), &used);
          // stoi stops at the first character it cannot use: "8x" yields 8 with one of two
          // characters used, and is refused. Where it throws, idx is still -1 and the range check
          // reports it.
          if (used != it.key().size()) idx = -1;
        } catch (...) {
        }
        if (idx < 0 || idx > 31) fail("/layers/" + it.key(), "layer index must be 0 to 31");
        else if (!it.value().is_string()) fail("/layers/" + it.key(), "layer name must be a string");
        else names[static_cast<size_t>(idx)] = it.value().get<std::string>();
      }
  }
  // Accepts an index or a name, and searches the names just read rather than the stored ones.
  auto layerOf = [&](const json& v) -> int {
    long long i = 0;
    if (v.is_number()) return JsonIntegerIn(v, 0, 31, i) ? static_cast<int>(i) : -1;
    if (v.is_string())
      for (size_t i = 0; i < 32; ++i)
        if (names[i] == v.get<std::string>()) return static_cast<int>(i);
    return -1;
  };
  if (doc.contains("collision")) {
    const json& c = doc["collision"];
    if (!c.is_object() || (c.contains("ignore") && !c["ignore"].is_array())) {
      fail("/collision", "expected {\"ignore\": [[layerA, layerB], ...]}");
    } else if (c.contains("ignore")) {
      const json& ign = c["ignore"];
      for (size_t i = 0; i < ign.size(); ++i) {
        std::string ptr = "/collision/ignore/" + std::to_string(i);
        if (!ign[i].is_array() || ign[i].size() != 2) {
          fail(ptr, "expected a pair of layers");
          continue;
        }
        int a = layerOf(ign[i][0]), b = layerOf(ign[i][1]);
        if (a < 0) fail(ptr + "/0", "unknown layer " + ign[i][0].dump());
        if (b < 0) fail(ptr + "/1", "unknown layer " + ign[i][1].dump());
        // Skipped only after both ends were checked, so a pair with two unknown layers reports
        // both.
        if (a < 0 || b < 0) continue;
        // Both rows are cleared: the pair [8, 9] removes bit 9 from row 8 and bit 8 from row 9.
        masks[static_cast<size_t>(a)] &= ~(1u << b);
        masks[static_cast<size_t>(b)] &= ~(1u << a);
      }
    }
  }
  if (doc.contains("buildList")) {
    const json& b = doc["buildList"];
    if (!b.is_array()) fail("/buildList", "expected an array of scene names");
    else
      for (size_t i = 0; i < b.size(); ++i) {
        std::string ptr = "/buildList/" + std::to_string(i);
        if (!b[i].is_string()) {
          fail(ptr, "scene name must be a string");
        } else if (std::string bad = Assets::NameProblem(b[i].get<std::string>()); !bad.empty()) {
          fail(ptr, "scene name " + Quoted(b[i].get<std::string>()) + " cannot be used: " + bad);
        } else {
          build.push_back(b[i].get<std::string>());
        }
      }
  }
  // Any fault above leaves the previous settings untouched.
  if (errors.size() != before) return false;
  layerNames_ = names;
  collisionMask_ = masks;
  buildList_ = std::move(build);
  return true;
}

}  // namespace engine
