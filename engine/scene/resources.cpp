#include "engine/scene/resources.hpp"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"

namespace fs = std::filesystem;

namespace engine {

PrefabResource::PrefabResource() = default;
PrefabResource::~PrefabResource() { delete root_; }
void PrefabResource::SetRoot(std::unique_ptr<GameObject> root) {
  delete root_;
  root_ = root.release();
}

namespace {
std::string& assetRoot() {
  static std::string root;
  return root;
}
struct ResourceCache {
  std::map<std::type_index, Resources::Loader> loaders;
  std::map<std::pair<std::string, std::type_index>, std::unique_ptr<Resource>> loaded;
  std::set<std::pair<std::string, std::type_index>> missing;
};
ResourceCache& cache() {
  static ResourceCache c;
  return c;
}
bool IsAssetRoot(const fs::path& p) { return fs::exists(p / "project.json"); }
}  // namespace

void Assets::SetRoot(const std::string& dir) { assetRoot() = dir; }
const std::string& Assets::root() {
  if (assetRoot().empty()) assetRoot() = Discover("");
  return assetRoot();
}
std::string Assets::ScenePath(std::string_view name) { return root() + "/scenes/" + std::string(name) + ".json"; }
std::string Assets::TemplatePath(std::string_view name) {
  return root() + "/templates/" + std::string(name) + ".json";
}
std::string Assets::ResourceDir() { return root() + "/resources"; }

std::string Assets::Discover(const std::string& argv0) {
  if (const char* env = std::getenv("BRAWL_ASSETS"); env && *env && IsAssetRoot(env)) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && !argv0.empty()) exe = fs::absolute(argv0, ec);
  for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
    if (IsAssetRoot(p / "assets")) return (p / "assets").string();
  }
#ifdef BRAWL_SOURCE_DIR
  if (IsAssetRoot(fs::path(BRAWL_SOURCE_DIR) / "assets")) return (fs::path(BRAWL_SOURCE_DIR) / "assets").string();
#endif
  return "assets";
}

void Resources::RegisterLoader(std::type_index type, Loader loader) { cache().loaders[type] = std::move(loader); }

Resource* Resources::Load(const std::string& path, std::type_index type) {
  auto& c = cache();
  auto key = std::make_pair(path, type);
  if (auto it = c.loaded.find(key); it != c.loaded.end()) return it->second.get();
  if (c.missing.count(key)) return nullptr;
  auto loader = c.loaders.find(type);
  std::unique_ptr<Resource> res;
  if (loader != c.loaders.end()) res = loader->second(path);
  if (!res) {
    c.missing.insert(key);
    Log::ErrorF("resource \"{}\" not found", path);
    return nullptr;
  }
  res->path = path;
  Resource* raw = res.get();
  c.loaded.emplace(key, std::move(res));
  return raw;
}

std::string Resources::Locate(const std::string& path, const std::vector<std::string>& extensions) {
  if (path.find("..") != std::string::npos) return "";  // resource paths stay inside the folder
  for (auto& ext : extensions) {
    fs::path p = fs::path(Assets::ResourceDir()) / (path + ext);
    if (fs::exists(p)) return p.string();
  }
  return "";
}

void Resources::Clear() {
  auto& c = cache();
  c.loaded.clear();
  c.missing.clear();
}

}  // namespace engine
