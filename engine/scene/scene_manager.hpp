#pragma once
// Loading scenes by name or build position, at the start of the next frame; and in the background
// with activation held: progress runs to 0.9 while the scene is prepared, waits there until
// activation is allowed, then the scene replaces the current one and the operation is done.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/world.hpp"

namespace engine {

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string scene;
  float progress_ = 0.0f;
  bool done_ = false;
  bool prepared_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager : public WorldService {
 public:
  explicit SceneManager(World& world) : world_(world) {}
  static SceneManager& Get() { return World::current().service<SceneManager>(); }

  /// Replaces the current scene at the start of the next frame. A name outside the build list logs
  /// an error and changes nothing.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  /// Loads at once (start-up, tools and tests). False, with the faults logged, when it cannot.
  bool LoadNow(std::string_view name);

  Scene& GetActiveScene() { return world_.activeScene(); }
  int sceneCountInBuildSettings() const;
  /// Name of the scene requested most recently (also when it failed), for tests and logs.
  const std::string& lastRequested() const { return lastRequested_; }

  void EndFrame() override;

 private:
  bool Activate(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots);
  bool InBuildList(std::string_view name) const;

  World& world_;
  std::string lastRequested_;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  std::vector<std::unique_ptr<GameObject>> preparedRoots_;
};

}  // namespace engine
