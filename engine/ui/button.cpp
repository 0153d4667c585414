/*
 * Carries out a button's click: OnPointerClick filters by state, then Click runs the scene-file
 * calls followed by the code listeners. Scene-file methods are looked up by name through each
 * component's TypeInfo at the moment of the call.
 */
#include "engine/ui/button.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

bool PersistentCall::Invoke() const {
  GameObject* obj = target.get();
  if (!obj) {
    Log::ErrorF("button call \"{}\": its target object is missing", method);
    return false;
  }
  for (auto& c : obj->components()) {
    const TypeInfo* type = c->typeInfo();
    if (!type) continue;
    if (const MethodInfo* m = type->FindMethod(method)) {
      // An empty argument prefers the plain form; when only the string form exists, it receives
      // the empty string.
      if (argument.empty() && m->call) m->call(*c);
      else if (m->callWithString) m->callWithString(*c, argument);
      return true;
    }
  }
  Log::ErrorF("button call: no component on \"{}\" has a method \"{}\"", obj->name, method);
  return false;
}

int Button::AddListener(std::function<void()> listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  // The counter only moves up, so the id of a removed listener is not handed out again.
  return nextId_++;
}

void Button::RemoveListener(int id) {
  std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Click() {
  Ref<Button> self(this);
  for (const PersistentCall& call : onClick) call.Invoke();
  if (!self) return;  // a call destroyed the button
  auto listeners = listeners_;  // a listener may add or remove listeners
  for (auto& [id, fn] : listeners)
    if (fn) fn();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable() && isActiveAndEnabled()) Click();
}

}  // namespace engine
