/*
 * Reads materials from JSON files and makes independent copies of them. A loader registered during
 * static initialisation finds the file, calls FromFile and logs any error. Parsing is strict: the
 * first unknown field or wrong type rejects the whole material, while absent fields keep the
 * defaults.
 */
#include "engine/render/material.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace engine {

namespace {
// Accepts a string for Color::Parse or an array of three or four numbers, with alpha 1 when it is
// left out: [1, 0, 0] is opaque red. Array values are not clamped.
std::optional<Color> ReadColor(const nlohmann::json& j) {
  if (j.is_string()) return Color::Parse(j.get<std::string>());
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    for (auto& v : j)
      if (!v.is_number()) return std::nullopt;
    return Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f);
  }
  return std::nullopt;
}

// The variable exists only so that its initialiser runs the registration.
[[maybe_unused]] const bool registered = [] {
  Resources::RegisterLoader(typeid(Material), [](const std::string& path) -> std::unique_ptr<Resource> {
    std::string file = Resources::Locate(path, {".json", ".mat.json"});
    if (file.empty()) return nullptr;
    std::string error;
    auto m = Material::FromFile(file, &error);
    if (!m) Log::Error(error);
    return m;
  });
  return true;
}();
}  // namespace

std::unique_ptr<Material> Material::FromFile(const std::string& file, std::string* error) {
  std::ifstream in(file);
  // Exceptions are off, so bad JSON comes back as a discarded value; a file that cannot be opened
  // ends the same way.
  auto doc = nlohmann::json::parse(in, nullptr, false);
  auto fail = [&](const std::string& why) -> std::unique_ptr<Material> {
    if (error) *error = file + ": " + why;
    return nullptr;
  };
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  auto m = std::make_unique<Material>();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    if (key == "color") {
      auto c = ReadColor(it.value());
      if (!c) return fail("/color: expected \"#RRGGBB\" or [r, g, b, a]");
      m->color = *c;
    } else if (key == "texture") {
      if (!it.value().is_string()) return fail("/texture: expected a picture path");
      m->mainTexture = Resources::Load<Texture>(it.value().get<std::string>());
    } else if (key == "unlit") {
      if (!it.value().is_boolean()) return fail("/unlit: expected true or false");
      m->unlit = it.value().get<bool>();
    } else if (key == "smoothness") {
      if (!it.value().is_number()) return fail("/smoothness: expected a number");
      m->smoothness = it.value().get<float>();
    } else if (key == "tiling") {
      if (!it.value().is_number() || it.value().get<float>() < 0) return fail("/tiling: expected metres, 0 or more");
      m->tiling = it.value().get<float>();
    } else {
      return fail("/" + key + ": unknown field");
    }
  }
  // Done after the loop, when both fields are known whatever their order. The flag is set on the
  // texture itself, not on this material.
  if (m->tiling > 0 && m->mainTexture) m->mainTexture->repeat = true;
  return m;
}

// Copies the reference to the texture, not its pixels. A field added to Material must be added
// here too, or clones fall back to its default.
std::unique_ptr<Material> Material::Clone() const {
  auto m = std::make_unique<Material>(color);
  m->mainTexture = mainTexture;
  m->unlit = unlit;
  m->smoothness = smoothness;
  m->tiling = tiling;
  m->path = path;
  return m;
}

}  // namespace engine
