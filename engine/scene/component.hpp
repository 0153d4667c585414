#pragma once
// Components: the unit of behaviour on a scene object. Every callback is optional; the run loop calls
// them in the order the engine guide fixes (creation, activation, fixed step, frame, after frame).

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
struct TypeInfo;

/// Identity of a member function, so delayed calls can be cancelled by the pointer that scheduled them.
struct MethodKey {
  std::string bytes;
  bool operator==(const MethodKey&) const = default;
  template <typename T>
  static MethodKey Of(void (T::*m)()) {
    MethodKey k;
    k.bytes.resize(sizeof m);
    std::memcpy(k.bytes.data(), &m, sizeof m);
    return k;
  }
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <typename T> T* GetComponent() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent() const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Timed routines. Starting one on a hidden object does nothing and returns an empty handle.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Delayed calls, on game time; they keep running while the component is disabled or hidden.
  template <typename T> void Invoke(void (T::*method)(), float delay) {
    ScheduleInvoke(MethodKey::Of(method), MakeCall(method), delay, -1.0f);
  }
  template <typename T> void InvokeRepeating(void (T::*method)(), float delay, float rate) {
    ScheduleInvoke(MethodKey::Of(method), MakeCall(method), delay, rate);
  }
  template <typename T> void CancelInvoke(void (T::*method)()) { CancelInvokeKey(MethodKey::Of(method)); }
  template <typename T> bool IsInvoking(void (T::*method)()) const { return IsInvokingKey(MethodKey::Of(method)); }
  /// By a method name registered with this component's type. Unknown names log an error.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;
  void CancelInvoke();
  bool IsInvoking() const;

  /// The registered type of this component, or null for an unregistered one.
  const TypeInfo* typeInfo() const { return typeInfo_; }
  World& world() const;

  // Callbacks. Public so the run loop and the physics can call them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty defaults note that they ran: the dynamic type does not override them, so the run loop and
  // the transform writes can pass this component by from then on instead of calling it again.
  virtual void FixedUpdate() { emptyCallbacks_ |= kEmptyFixedUpdate; }
  virtual void Update() { emptyCallbacks_ |= kEmptyUpdate; }
  virtual void LateUpdate() { emptyCallbacks_ |= kEmptyLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnJointBreak(float /*breakForce*/) {}
  /// Called after the object's world scale changed at run time (colliders and joints rescale).
  virtual void OnTransformScaleChanged() { emptyCallbacks_ |= kEmptyScaleChanged; }
  /// Called after a transform write moved this object (bodies teleport).
  virtual void OnTransformTeleported() { emptyCallbacks_ |= kEmptyTeleported; }

 private:
  friend class GameObject;
  friend class World;
  friend class Instantiator;
  friend class Transform;
  template <typename T> static auto MakeCall(void (T::*method)()) {
    return [method](Component* c) { (static_cast<T*>(c)->*method)(); };
  }
  void ScheduleInvoke(MethodKey key, std::function<void(Component*)> call, float delay, float rate);
  void CancelInvokeKey(const MethodKey& key);
  bool IsInvokingKey(const MethodKey& key) const;
  /// From now on look-ups pass this component by.
  void MarkDestroyPending();

  GameObject* gameObject_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  enum : uint8_t {
    kEmptyFixedUpdate = 1,
    kEmptyUpdate = 2,
    kEmptyLateUpdate = 4,
    kEmptyScaleChanged = 8,
    kEmptyTeleported = 16,
  };
  uint8_t emptyCallbacks_ = 0;  // which of the callbacks above were found not overridden
  int liveIndex_ = -1;  // position in the world's update list
  int callIndex_[3] = {-1, -1, -1};  // position in the world's list for each per-frame callback
};

}  // namespace engine
