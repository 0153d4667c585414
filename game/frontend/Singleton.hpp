#pragma once
// Single-instance services: the instance in the loaded scenes, or one made on first use on an object of
// its own that survives scene changes. Services made here live for the rest of the run.

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

template <typename T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* existing = instance_.get()) return existing;
    engine::World& world = engine::World::current();
    T* found = world.FindObjectOfType<T>();
    if (!found) {
      engine::GameObject* holder = world.CreateObject(TypeName());
      world.DontDestroyOnLoad(holder);
      found = holder->AddComponent<T>();
    }
    instance_ = engine::Ref<T>(found);
    return found;
  }
  /// True when an instance exists already (nothing is created).
  static bool Exists() { return instance_.get() != nullptr; }

  virtual void Init() {}

 private:
  static std::string TypeName() {
    const engine::TypeInfo* info = engine::TypeRegistry::Of<T>();
    return info ? info->name : std::string("Singleton");
  }
  static inline engine::Ref<T> instance_;
};
