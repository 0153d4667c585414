/*
 * Changes scenes by name or build index, refusing names outside the build list. A normal load is
 * queued for the start of a frame, where LoadNow reads the file and Activate swaps the scene; an
 * asynchronous one is read in EndFrame and then queued with its objects ready. Both paths end in
 * Activate, reached only with a faultless file, so a failed load leaves the current scene in
 * place.
 */
#include "engine/scene/scene_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/scene_file.hpp"

namespace engine {

bool SceneManager::InBuildList(std::string_view name) const {
  return ProjectSettings::Get().BuildIndexOf(name) >= 0;
}

int SceneManager::sceneCountInBuildSettings() const {
  return static_cast<int>(ProjectSettings::Get().buildList().size());
}

void SceneManager::LoadScene(std::string_view name) {
  lastRequested_ = std::string(name);
  if (!InBuildList(name)) {
    Log::ErrorF("Scene '{}' couldn't be loaded because it is not in the build list", name);
    return;
  }
  // The queued call outlives this one, so it captures its own string and not the caller's view.
  std::string n(name);
  world_.SetPendingFrameStart([this, n] { LoadNow(n); });
}

void SceneManager::LoadScene(int buildIndex) {
  auto& list = ProjectSettings::Get().buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    lastRequested_ = "#" + std::to_string(buildIndex);
    Log::ErrorF("Scene with build index {} couldn't be loaded because it is not in the build list", buildIndex);
    return;
  }
  LoadScene(list[static_cast<size_t>(buildIndex)]);
}

bool SceneManager::LoadNow(std::string_view name) {
  std::string n(name);
  lastRequested_ = n;
  if (!InBuildList(n)) {
    Log::ErrorF("Scene '{}' couldn't be loaded because it is not in the build list", n);
    return false;
  }
  SceneFileResult r = SceneFile::Load(Assets::ScenePath(n));
  if (!r.ok()) {
    for (auto& e : r.errors) Log::Error(e);
    return false;
  }
  return Activate(n, std::move(r.roots));
}

// Adopts every root before activating any, so activation starts with the whole scene in the world;
// listeners are told last.
bool SceneManager::Activate(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots) {
  Scene& scene = world_.ReplaceActiveScene(name, ProjectSettings::Get().BuildIndexOf(name));
  std::vector<GameObject*> adopted;
  for (auto& r : roots) adopted.push_back(world_.Adopt(std::move(r), &scene));
  world_.Activate(adopted);
  world_.NotifySceneLoaded(scene);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene = std::string(name);
  lastRequested_ = op->scene;
  if (!InBuildList(name)) {
    Log::ErrorF("Scene '{}' couldn't be loaded because it is not in the build list", name);
    return op;  // never progresses
  }
  pending_.push_back(op);
  return op;
}

void SceneManager::EndFrame() {
  // Preparation happens between frames; activation waits for the next frame's start, like LoadScene.
  for (size_t i = 0; i < pending_.size();) {
    auto op = pending_[i];
    // An operation needs at least two passes: the first reads the file and sets progress to 0.9, a
    // later one queues activation once it is allowed. Erasing moves the next entry to index i, so
    // those branches skip the increment.
    if (!op->prepared_) {
      SceneFileResult r = SceneFile::Load(Assets::ScenePath(op->scene));
      if (!r.ok()) {
        for (auto& e : r.errors) Log::Error(e);
        pending_.erase(pending_.begin() + static_cast<long>(i));
        continue;
      }
      op->roots_ = std::move(r.roots);
      op->prepared_ = true;
      op->progress_ = 0.9f;
    } else if (op->allowSceneActivation) {
      pending_.erase(pending_.begin() + static_cast<long>(i));
      world_.SetPendingFrameStart([this, op] {
        Activate(op->scene, std::move(op->roots_));
        op->progress_ = 1.0f;
        op->done_ = true;
      });
      continue;
    }
    ++i;
  }
}

}  // namespace engine
