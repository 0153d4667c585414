// The scene and template loader on any bytes: it must name a fault or build the objects, never crash,
// hang or grow without bound. The game's own component types are linked in, so real scenes and
// templates (the seed corpus) reach every field reader; template names resolve in the shipped data.

#include <cstdint>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(false);
  engine::Assets::SetRoot(BRAWL_ASSETS_DIR);
  std::vector<std::string> faults;
  engine::ProjectSettings::Get().Load(std::string(BRAWL_ASSETS_DIR) + "/project.json", faults);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return 0;
  engine::SceneFileResult r = engine::SceneFile::FromJson(doc, "fuzz.json");
  if (!r.ok() && !r.roots.empty()) __builtin_trap();  // a file with a fault is refused whole
  for (auto& e : r.errors)
    if (e.rfind("fuzz.json:", 0) != 0 && e.find(".json:") == std::string::npos) __builtin_trap();  // names its file
  return 0;
}
