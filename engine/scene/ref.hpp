#pragma once
// Checked handles. Every scene object and component carries a small shared control block; a Ref
// holds that block, so a reference to something that has been removed reads as missing instead of
// dangling.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

struct Lifetime {
  Object* object = nullptr;  // cleared when the object is removed
};

/// Base of everything a Ref can point to.
class Object {
 public:
  Object() : lifetime_(std::make_shared<Lifetime>(Lifetime{this})), instanceId_(nextInstanceId_++) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { lifetime_->object = nullptr; }

  int64_t GetInstanceID() const { return instanceId_; }
  const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

 private:
  std::shared_ptr<Lifetime> lifetime_;
  int64_t instanceId_;
  static inline int64_t nextInstanceId_ = 1;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {
    if (p) {
      life_ = static_cast<const Object*>(p)->lifetime();
      ptr_ = p;
    }
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  // An exact match for a plain pointer, so that Clang does not find this as good as the built-in
  // pointer comparison through operator T*.
  bool operator==(T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

 private:
  std::shared_ptr<Lifetime> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
