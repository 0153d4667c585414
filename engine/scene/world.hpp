#pragma once
// The world: the loaded scenes, the run loop of one frame, routines, delayed calls, the end-of-frame
// removal of destroyed objects, and the services (physics, audio, prefs, ...) that hook into the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/routine.hpp"

namespace engine {

class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  std::vector<GameObject*> roots() const;
  bool persistent = false;

 private:
  friend class World;
  std::vector<GameObject*> roots_;
  std::vector<std::unique_ptr<GameObject>> owned_;
};

/// A part of the engine that lives with the world and takes part in the frame. Every hook is optional.
class WorldService {
 public:
  virtual ~WorldService() = default;
  /// At the start of a frame, after a pending scene load and before the platform's events.
  virtual void FrameStart() {}
  /// One fixed step of the simulation, after every FixedUpdate; reports its own callbacks.
  virtual void FixedStep(float /*dt*/) {}
  /// After Update, delayed calls, routines and LateUpdate: just before rendering.
  virtual void BeforeRender() {}
  /// After destroyed objects are removed: the last thing in a frame.
  virtual void EndFrame() {}
  /// Before the objects of an unloaded scene are removed.
  virtual void SceneUnloading(Scene&) {}
  /// After a scene's objects were loaded and woken (Awake, OnEnable).
  virtual void SceneLoaded(Scene&) {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world the game runs in (the last one constructed and not yet destroyed).
  static World& current();
  static World* currentOrNull();

  // ---- Objects ----
  /// A new empty object at the root of the active scene (or under `parent`). Awake/OnEnable run as
  /// components are added.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Deep copy of `original` (a prototype or a live object). References inside are remapped.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  /// Removed at the end of the frame, or after `delay` seconds of game time.
  void Destroy(GameObject* obj, float delay = 0.0f);
  void Destroy(Component* comp, float delay = 0.0f);
  void DontDestroyOnLoad(GameObject* obj);

  GameObject* Find(std::string_view nameOrPath) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* FindWithTag(std::string_view tag) const;
  template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* s : LoadedScenes())
      for (GameObject* r : s->roots_)
        if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* s : LoadedScenes())
      for (GameObject* r : s->roots_)
        for (auto* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  /// Number of live objects in loaded scenes.
  size_t ObjectCount() const;

  // ---- Scenes ----
  Scene& activeScene() { return *activeScene_; }
  const Scene& activeScene() const { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  std::vector<Scene*> LoadedScenes() const;
  /// Replaces the active scene with a fresh empty one (used by the scene manager).
  Scene& ReplaceActiveScene(std::string name, int buildIndex);
  /// Runs Awake and OnEnable over objects built in bulk (scene load, instantiate), in hierarchy order.
  void Activate(const std::vector<GameObject*>& roots);
  /// Tells the services that `scene` has been loaded and woken (the scene manager calls it).
  void NotifySceneLoaded(Scene& scene);
  /// A step to run at the start of the next frame (the scene manager's pending load).
  void SetPendingFrameStart(std::function<void()> fn) { pendingFrameStart_ = std::move(fn); }

  // ---- The frame ----
  /// One frame of the given real duration: pending load, `events`, fixed steps, Update, delayed
  /// calls and routines, LateUpdate, `render`, removal of destroyed objects.
  void Frame(float unscaledDelta, const std::function<void()>& events = {},
             const std::function<void()>& render = {});
  // The same, step by step, for hosts that interleave their own work.
  void BeginFrame();
  void Simulate(float unscaledDelta);
  void EndFrame();
  void FixedStepOnce();

  // ---- Services ----
  template <typename S> S& service() {
    auto it = services_.find(typeid(S));
    if (it != services_.end()) return *static_cast<S*>(it->second.get());
    auto s = std::make_unique<S>(*this);
    S* raw = s.get();
    serviceOrder_.push_back(raw);
    services_.emplace(typeid(S), std::move(s));
    return *raw;
  }
  template <typename S> S* findService() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // ---- Internal, for components ----
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const RoutineHandle& h);
  void StopRoutines(Component& owner);
  void ScheduleInvoke(Component& owner, MethodKey key, std::function<void(Component*)> call, float delay, float rate);
  void CancelInvoke(Component& owner, const MethodKey* key);
  bool IsInvoking(const Component& owner, const MethodKey* key) const;
  void RegisterComponent(Component& c);
  void OnActiveChanged(GameObject& obj, bool wasActive);
  void OnComponentEnabledChanged(Component& c);
  /// Root ownership, for re-parenting: take a root out of its scene, or make an object a root.
  std::unique_ptr<GameObject> TakeRoot(GameObject& root);
  void PutRoot(std::unique_ptr<GameObject> root, Scene* scene);
  /// Takes a detached hierarchy (built by a loader or a copy) into `scene`, or under `parent`.
  /// Nothing is woken; call Activate afterwards.
  GameObject* Adopt(std::unique_ptr<GameObject> root, Scene* scene, Transform* parent = nullptr);

 private:
  struct Invocation {
    Ref<Component> owner;
    MethodKey key;
    std::function<void(Component*)> call;
    double due;
    float rate;  // < 0: once
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Ref<Object> target;
    bool isComponent;
    double due;
  };

  void RunStarts();
  void ResumeRoutines(bool fixedPhase);
  void Resume(const std::shared_ptr<RoutineState>& r);
  void RunInvokes();
  void RunDelayedDestroys();
  void RemoveDestroyed();
  void DestroyNow(GameObject& obj);
  void DestroyComponentNow(Component& c);
  void Wake(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void EnableTree(GameObject& obj);
  void DisableTree(GameObject& obj);
  void RefreshActiveCache(GameObject& obj);
  void ForgetComponent(Component& c);
  void UnloadScene(Scene& s);
  /// The per-frame callbacks, each over its own list of candidates (see CallList).
  enum CallKind { kFixedUpdateCalls, kUpdateCalls, kLateUpdateCalls, kCallKinds };
  template <typename F> void ForEachLive(CallKind kind, uint8_t emptyFlag, F&& f);

  std::vector<Component*> live_;  // every woken component, creation order; null once removed
  size_t liveHoles_ = 0;          // null slots in live_
  /// The live components that may have a callback, in creation order: most components (renderers,
  /// colliders, bodies) have none, and walking past them all three times a frame shows. A component
  /// leaves for good once its callback turned out empty or it was removed (its slot is cleared then);
  /// ones woken since the last walk are taken from the end of live_.
  struct CallList {
    std::vector<Component*> entries;
    size_t scanned = 0;  // how much of live_ has been looked at
  };
  CallList callLists_[kCallKinds];
  std::vector<Ref<Component>> pendingStart_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  RoutineState* running_ = nullptr;
  std::vector<Invocation> invokes_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
  std::vector<WorldService*> serviceOrder_;
  std::function<void()> pendingFrameStart_;
  double accumulator_ = 0.0;
  World* previous_ = nullptr;
  bool unloading_ = false;
};

/// Counts every change to what the loaded hierarchies hold and show, in every world: objects joining or
/// leaving, shown or hidden, re-parented or re-ordered, components joining or leaving. A cache built by
/// walking the scene (the interface's drawing order, say) still holds while this is unchanged.
uint64_t HierarchyVersion();
void NoteHierarchyChanged();

// Free helpers for game code, on the current world.
inline GameObject* Instantiate(const GameObject& original, Vector3 p, Quaternion q, Transform* parent = nullptr) {
  return World::current().Instantiate(original, p, q, parent);
}
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
  return World::current().Instantiate(original, parent);
}
inline void Destroy(GameObject* obj, float delay = 0.0f) { World::current().Destroy(obj, delay); }
inline void Destroy(Component* c, float delay = 0.0f) { World::current().Destroy(c, delay); }

}  // namespace engine
