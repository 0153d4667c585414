#include "game/match/LoadingPage.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/type_registry.hpp"

void LoadingPage::Start() { StartCoroutine(LoadScene()); }

engine::Routine LoadingPage::LoadScene() {
  co_await engine::WaitForSeconds(1.0);
  asyncOperation = engine::SceneManager::Get().LoadSceneAsync(firstScene);
  if (!asyncOperation) co_return;
  asyncOperation->allowSceneActivation = false;
  while (true) {
    // Every frame at the hold point schedules another continue until the first one has run; the
    // extra ones only allow the activation again.
    if (asyncOperation->progress() >= 0.89f && !asyncOperation->allowSceneActivation && !done)
      Invoke(&LoadingPage::ContinueGame, 1.0f);
    if (asyncOperation->isDone()) {
      engine::Log::Debug("load done");
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void LoadingPage::ContinueGame() {
  done = true;
  StartCoroutine(WaitContinueGame());
}

engine::Routine LoadingPage::WaitContinueGame() {
  co_await engine::WaitForSeconds(1.0);
  if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

REGISTER_COMPONENT(LoadingPage) { t.Method("ContinueGame", &LoadingPage::ContinueGame); }
