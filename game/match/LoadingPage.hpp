#pragma once
// The loading screen: prepares the first game scene in the background and opens it after a short hold.

#include <memory>

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

namespace engine {
class AsyncOperation;
}

class LoadingPage : public engine::Component {
 public:
  static constexpr const char* firstScene = "garage";

  void Start() override;
  void ContinueGame();

 private:
  engine::Routine LoadScene();
  engine::Routine WaitContinueGame();

  std::shared_ptr<engine::AsyncOperation> asyncOperation;
  bool done = false;
};
