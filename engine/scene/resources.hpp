#pragma once
// Resources by path ("Prefab/ExtraPanel", "AudioClip/BGM1") under the game's resource folder, loaded
// once and cached. A missing resource is a missing value, logged once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/ref.hpp"

namespace engine {

class GameObject;

class Resource : public Object {
 public:
  ~Resource() override = default;
  std::string path;  // as asked for, e.g. "AudioClip/BGM1"
};

/// A template's prototype hierarchy: never in a scene, never woken; Instantiate copies it.
class PrefabResource : public Resource {
 public:
  PrefabResource();
  ~PrefabResource() override;
  GameObject* root() const { return root_; }
  void SetRoot(std::unique_ptr<GameObject> root);

 private:
  GameObject* root_ = nullptr;
};

/// Where the game's data lives: the folder holding project.json, scenes/, templates/ and resources/.
class Assets {
 public:
  static void SetRoot(const std::string& dir);
  static const std::string& root();
  static std::string ScenePath(std::string_view sceneName);
  static std::string TemplatePath(std::string_view templateName);
  static std::string ResourceDir();
  /// Why `name` cannot name a scene, template or resource ("" when it can). A name is a relative path
  /// inside the data folder: no empty, "." or ".." part, no leading "/", no backslash or control
  /// character, no part longer than 250 bytes (room for the extension) and no more than 1024 bytes in all. Names are checked
  /// here where they come in (scene files, the build list, the command line, game code asking for a
  /// resource), so no name reaches the file system unchecked.
  static std::string NameProblem(std::string_view name);
  /// Finds the asset folder: $BRAWL_ASSETS, next to the executable's build tree, or the source tree.
  static std::string Discover(const std::string& argv0);
};

class Resources {
 public:
  /// A loader gets the resource path and returns the resource, or null when it does not exist.
  using Loader = std::function<std::unique_ptr<Resource>(const std::string& path)>;
  static void RegisterLoader(std::type_index type, Loader loader);

  template <typename T> static T* Load(const std::string& path) {
    return static_cast<T*>(Load(path, typeid(T)));
  }
  static Resource* Load(const std::string& path, std::type_index type);
  /// Full file path of a resource with one of the given extensions, or "" if none exists.
  static std::string Locate(const std::string& path, const std::vector<std::string>& extensions);
  /// Drops every cached resource (tests, and scene changes that want fresh prototypes).
  static void Clear();
};

}  // namespace engine
