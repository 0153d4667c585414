#pragma once
// A button: a click (release over it without a drag) calls every listener. Scene files bind listeners to
// a registered method of a component on an object:
//   "onClick": [ { "target": "GameManager", "method": "StartGame", "argument": "" } ]
// (the first component on the target whose type registers the method is called; with an argument, a
// method taking a string). Code adds std::function listeners.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

struct PersistentCall {
  Ref<GameObject> target;
  std::string method;
  std::string argument;
  /// Calls the method; false (and an error line) when the target or the method is missing.
  bool Invoke() const;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  std::vector<PersistentCall> onClick;

  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  void RemoveAllListeners();
  /// Runs the scene-file calls, then the code listeners (what a click does).
  void Click();

  void OnPointerClick(const PointerEventData& data) override;

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
