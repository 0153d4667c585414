/*
 * Finds the data folder, checks asset names and caches loaded resources. Load looks in the cache
 * first, then at the remembered failures, then checks the name and asks the loader registered for
 * the type. Loaders can use Locate to turn a resource name into a file path. The root folder and
 * the cache are shared by the whole process and are not locked.
 */
#include "engine/scene/resources.hpp"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/core/quoted.hpp"
#include "engine/scene/game_object.hpp"

namespace fs = std::filesystem;

namespace engine {

PrefabResource::PrefabResource() = default;
PrefabResource::~PrefabResource() { delete root_; }
void PrefabResource::SetRoot(std::unique_ptr<GameObject> root) {
  // The resource owns its tree, so replacing it destroys the old one, and Refs into that tree then
  // read as missing.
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
// Built on first use, so a loader can be registered during static initialisation in whatever order
// that happens.
ResourceCache& cache() {
  static ResourceCache c;
  return c;
}
bool IsAssetRoot(const fs::path& p) {
  std::error_code ec;
  // The error_code form makes a path that cannot be examined count as no match instead of
  // throwing.
  return fs::exists(p / "project.json", ec);
}
constexpr size_t kMaxNameBytes = 1024;
constexpr size_t kMaxPartBytes = 250;  // leaves room for the extension within the system's 255
}  // namespace

void Assets::SetRoot(const std::string& dir) { assetRoot() = dir; }
const std::string& Assets::root() {
  // Discover never returns an empty string, so the search runs once and its answer is kept until
  // SetRoot changes it.
  if (assetRoot().empty()) assetRoot() = Discover("");
  return assetRoot();
}
std::string Assets::ScenePath(std::string_view name) { return root() + "/scenes/" + std::string(name) + ".json"; }
std::string Assets::TemplatePath(std::string_view name) {
  return root() + "/templates/" + std::string(name) + ".json";
}
std::string Assets::ResourceDir() { return root() + "/resources"; }

std::string Assets::NameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > kMaxNameBytes) return "the name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
  if (name.front() == '/') return "the name must be relative to the data folder";
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "the name holds a control character";
    if (c == '\\') return "the name holds a backslash";
  }
  // The bound is <= so that a trailing slash yields one last, empty part: for "a/" start becomes
  // 2, equal to the size, and the name is refused.
  for (size_t start = 0; start <= name.size();) {
    size_t slash = name.find('/', start);
    if (slash == std::string_view::npos) slash = name.size();
    std::string_view part = name.substr(start, slash - start);
    if (part.empty()) return "the name has an empty part";
    if (part == "." || part == "..") return "the name may not hold \".\" or \"..\" parts";
    if (part.size() > kMaxPartBytes) return "a part of the name is longer than " + std::to_string(kMaxPartBytes) + " bytes";
    start = slash + 1;
  }
  return "";
}

std::string Assets::Discover(const std::string& argv0) {
  // The environment variable wins, but only if its folder holds project.json; otherwise the search
  // goes on.
  if (const char* env = std::getenv("BRAWL_ASSETS"); env && *env && IsAssetRoot(env)) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && !argv0.empty()) exe = fs::absolute(argv0, ec);
  // Climbs from the program's folder, stopping before the root: /opt/game/bin/app tries
  // /opt/game/bin/assets, /opt/game/assets, then /opt/assets.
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
  // The type is part of the key, so one path can be cached separately for different resource
  // types.
  auto key = std::make_pair(path, type);
  if (auto it = c.loaded.find(key); it != c.loaded.end()) return it->second.get();
  // A failure is logged once and not retried until Clear, even if a loader for the type is
  // registered later.
  if (c.missing.count(key)) return nullptr;
  if (std::string problem = Assets::NameProblem(path); !problem.empty()) {
    c.missing.insert(key);
    Log::ErrorF("resource {} cannot be loaded: {}", Quoted(path), problem);
    return nullptr;
  }
  auto loader = c.loaders.find(type);
  std::unique_ptr<Resource> res;
  if (loader != c.loaders.end()) res = loader->second(path);
  if (!res) {
    c.missing.insert(key);
    Log::ErrorF("resource \"{}\" not found", path);
    return nullptr;
  }
  res->path = path;
  // The cache keeps ownership; callers get a plain pointer that lasts until Clear.
  Resource* raw = res.get();
  c.loaded.emplace(key, std::move(res));
  return raw;
}

std::string Resources::Locate(const std::string& path, const std::vector<std::string>& extensions) {
  if (!Assets::NameProblem(path).empty()) return "";  // resource paths stay inside the folder
  // Extensions are tried in the given order and the first existing file wins.
  for (auto& ext : extensions) {
    fs::path p = fs::path(Assets::ResourceDir()) / (path + ext);
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return "";
}

// Destroys the cached resources, so pointers from Load must no longer be used. Failed names may be
// tried again; registered loaders stay.
void Resources::Clear() {
  auto& c = cache();
  c.loaded.clear();
  c.missing.clear();
}

}  // namespace engine
