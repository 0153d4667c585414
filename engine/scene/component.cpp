/*
 * Passes a component's requests on to its game object and to the world that object is in. Routines
 * and delayed calls need a world: without one, starting or cancelling does nothing and the
 * IsInvoking queries answer false. The plain accessors at the top dereference the owner unchecked,
 * so they need an attached component. Calls by method name are first turned into a MethodKey and a
 * callable, then take the same path as calls by member pointer.
 */
#include "engine/scene/component.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }
World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool on) {
  // Repeating the current value stops here, so the world hears only of real changes. Outside a
  // world just the flag is stored.
  if (enabled_ == on) return;
  enabled_ = on;
  if (gameObject_ && gameObject_->world_) gameObject_->world_->OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::MarkDestroyPending() {
  // The flag alone is not enough: GetComponent returns remembered answers without testing it, so
  // the owner's look-ups have to be cleared as well.
  destroyPending_ = true;
  if (gameObject_) gameObject_->ComponentsChanged();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // enabled_ is not tested, so a disabled component on an active object can still start a routine.
  if (!gameObject_ || !gameObject_->world_ || !gameObject_->activeInHierarchy() || destroyPending_) return {};
  return gameObject_->world_->StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(const RoutineHandle& handle) {
  if (gameObject_ && gameObject_->world_) gameObject_->world_->StopRoutine(handle);
}
void Component::StopAllCoroutines() {
  if (gameObject_ && gameObject_->world_) gameObject_->world_->StopRoutines(*this);
}

void Component::ScheduleInvoke(MethodKey key, std::function<void(Component*)> call, float delay, float rate) {
  if (!gameObject_ || !gameObject_->world_) return;
  gameObject_->world_->ScheduleInvoke(*this, std::move(key), std::move(call), delay, rate);
}
void Component::CancelInvokeKey(const MethodKey& key) {
  if (gameObject_ && gameObject_->world_) gameObject_->world_->CancelInvoke(*this, &key);
}
bool Component::IsInvokingKey(const MethodKey& key) const {
  return gameObject_ && gameObject_->world_ && gameObject_->world_->IsInvoking(*this, &key);
}

namespace {
// Logs and returns null for an unknown name, which makes the callers below do nothing or answer
// false.
const MethodInfo* LookUp(const Component& c, std::string_view method) {
  const MethodInfo* m = c.typeInfo() ? c.typeInfo()->FindMethod(method) : nullptr;
  if (!m)
    Log::ErrorF("no method \"{}\" registered on {}", method, c.typeInfo() ? c.typeInfo()->name : "this component");
  return m;
}
// Prefers the key stored with the method, so a call scheduled by member pointer can be cancelled
// by name when both hold the same bytes. Otherwise the name serves, as in "name:Fire".
MethodKey NameKey(const MethodInfo& m) {
  if (!m.key.bytes.empty()) return m.key;
  return MethodKey{"name:" + m.name};
}
}  // namespace

void Component::Invoke(std::string_view method, float delay) {
  if (const MethodInfo* m = LookUp(*this, method)) {
    auto call = m->call;
    // A rate of -1 marks a single call; InvokeRepeating passes its own rate instead.
    ScheduleInvoke(NameKey(*m), [call](Component* c) { call(*c); }, delay, -1.0f);
  }
}
void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
  if (const MethodInfo* m = LookUp(*this, method)) {
    auto call = m->call;
    ScheduleInvoke(NameKey(*m), [call](Component* c) { call(*c); }, delay, rate);
  }
}
void Component::CancelInvoke(std::string_view method) {
  if (const MethodInfo* m = LookUp(*this, method)) CancelInvokeKey(NameKey(*m));
}
bool Component::IsInvoking(std::string_view method) const {
  const MethodInfo* m = LookUp(*this, method);
  return m && IsInvokingKey(NameKey(*m));
}
void Component::CancelInvoke() {
  if (gameObject_ && gameObject_->world_) gameObject_->world_->CancelInvoke(*this, nullptr);
}
bool Component::IsInvoking() const {
  return gameObject_ && gameObject_->world_ && gameObject_->world_->IsInvoking(*this, nullptr);
}

}  // namespace engine
