/*
 * Runs a game world: it owns the object trees of two scenes, drives component callbacks,
 * coroutines and timed calls, and frees what was destroyed. Objects enter through Adopt, which
 * links them without running callbacks; Activate or RegisterComponent then leads to Awake,
 * OnEnable and a queued Start. Frame runs BeginFrame, Simulate and EndFrame in that order. Destroy
 * requests are queued and carried out in EndFrame, so objects stay valid while callbacks run.
 * Lists that callbacks may touch are walked by index and have entries nulled or flagged in place,
 * with compaction left to fixed points in the frame.
 */
#include "engine/scene/world.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/instantiator.hpp"

namespace engine {

namespace {
// The newest live World. A constructor saves the old value in previous_ and its destructor puts it
// back, so if B is built while A is current, ending B makes A current again.
World* g_current = nullptr;
uint64_t g_hierarchyVersion = 0;

// Visits a parent before its children, depth first: A with children B and D, where B has child C,
// gives A, B, C, D. The callback cannot end the walk early.
template <typename F> void PreOrder(GameObject& obj, F&& f) {
  f(obj);
  // Index loop: callbacks may add children while we walk.
  for (size_t i = 0; i < obj.transform().children().size(); ++i) PreOrder(obj.transform().children()[i]->gameObject(), f);
}
}  // namespace

// One counter shared by all worlds. Adopt, DestroyNow and OnActiveChanged raise it, so a stored
// value that differs means the hierarchy may have changed since.
uint64_t HierarchyVersion() { return g_hierarchyVersion; }
void NoteHierarchyChanged() { ++g_hierarchyVersion; }

// Returns a copy, so the caller can loop over it while roots are added or removed.
std::vector<GameObject*> Scene::roots() const { return roots_; }

World::World() : activeScene_(std::make_unique<Scene>()), persistentScene_(std::make_unique<Scene>()) {
  activeScene_->name = "untitled";
  persistentScene_->name = "DontDestroyOnLoad";
  persistentScene_->persistent = true;
  previous_ = g_current;
  g_current = this;
}

World::~World() {
  unloading_ = true;
  // Scenes go before services because UnloadScene still calls SceneUnloading on every service, and
  // the components' OnDestroy callbacks run here too.
  UnloadScene(*activeScene_);
  UnloadScene(*persistentScene_);
  routines_.clear();
  invokes_.clear();
  // Services end in reverse order of serviceOrder_, so a later one can still use an earlier one
  // while it shuts down.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(typeid(**it));
  services_.clear();
  if (g_current == this) g_current = previous_;
}

// Needs a live World, since the pointer is dereferenced unchecked. Use currentOrNull where there
// may be none.
World& World::current() { return *g_current; }
World* World::currentOrNull() { return g_current; }

// ---- Ownership ------------------------------------------------------------------------------------

std::unique_ptr<GameObject> World::TakeRoot(GameObject& root) {
  // Detaches a root and hands its ownership to the caller; dropping the result destroys the
  // object. The result is null if the object has no scene or is not a root of it. scene_ keeps its
  // old value until PutRoot sets it.
  Scene* s = root.scene_;
  if (!s) return nullptr;
  s->roots_.erase(std::remove(s->roots_.begin(), s->roots_.end(), &root), s->roots_.end());
  for (auto it = s->owned_.begin(); it != s->owned_.end(); ++it)
    if (it->get() == &root) {
      auto out = std::move(*it);
      s->owned_.erase(it);
      return out;
    }
  return nullptr;
}

// Counterpart of TakeRoot. A null scene means the active one. The whole subtree gets the new
// scene_, not just the root.
void World::PutRoot(std::unique_ptr<GameObject> root, Scene* scene) {
  if (!scene) scene = activeScene_.get();
  GameObject* raw = root.get();
  PreOrder(*raw, [&](GameObject& o) { o.scene_ = scene; });
  scene->roots_.push_back(raw);
  scene->owned_.push_back(std::move(root));
}

// Links a finished tree into the world without calling Awake or OnEnable, which leaves the caller
// room to set it up first. With a parent, the scene argument is ignored and the parent's scene is
// used; without one, the object becomes a root.
GameObject* World::Adopt(std::unique_ptr<GameObject> root, Scene* scene, Transform* parent) {
  NoteHierarchyChanged();
  GameObject* raw = root.get();
  if (parent) {
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
    parent->ForgetQuietSubtrees();
    // Ownership moves to the parent object, while children_ holds plain pointers. DestroyNow has
    // to undo both links.
    parent->gameObject().ownedChildren_.push_back(std::move(root));
    scene = parent->gameObject().scene_;
  } else {
    PutRoot(std::move(root), scene);
    scene = raw->scene_;
  }
  PreOrder(*raw, [&](GameObject& o) {
    o.world_ = this;
    o.scene_ = scene;
  });
  raw->transform_->MarkDirty(false, false);
  // Must follow the parent link, because the cached state is computed from the parent's.
  RefreshActiveCache(*raw);
  return raw;
}

// Unlike Instantiate, this does not call Activate.
GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto obj = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = Adopt(std::move(obj), activeScene_.get(), parent);
  return raw;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  auto copy = Instantiator::Copy(original);
  GameObject* raw = Adopt(std::move(copy), activeScene_.get(), parent);
  Activate({raw});
  return raw;
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  auto copy = Instantiator::Copy(original);
  GameObject* raw = Adopt(std::move(copy), activeScene_.get(), parent);
  // The pose is set before Activate so that Awake and OnEnable already see the final position and
  // rotation.
  raw->transform_->SetWorldPoseSilently(position, rotation);
  Activate({raw});
  return raw;
}

// Moves the whole tree that contains the object, so passing a child takes its root and siblings
// along. ReplaceActiveScene leaves the persistent scene alone, which is how the tree survives a
// scene change.
void World::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  GameObject* root = &obj->transform().root().gameObject();
  if (root->scene_ == persistentScene_.get()) return;
  auto owned = TakeRoot(*root);
  if (owned) PutRoot(std::move(owned), persistentScene_.get());
}

// ---- Activation -----------------------------------------------------------------------------------

void World::RefreshActiveCache(GameObject& obj) {
  // Works from the top down, as each child reads its parent's fresh value. With a hidden parent, a
  // child whose activeSelf_ is true is cached as inactive, and becomes active again when the
  // parent is shown. No callbacks run here.
  Transform* p = obj.transform_->parent();
  bool parentActive = p ? p->gameObject().activeCached_ : true;
  obj.activeCached_ = parentActive && obj.activeSelf_;
  for (Transform* c : obj.transform_->children()) RefreshActiveCache(c->gameObject());
}

void World::Wake(Component& c) {
  if (c.awoken_) return;
  // Set before Awake so that a nested call cannot wake the component twice. Its place in live_ is
  // also recorded first, so ForgetComponent can find it. Wake order decides the order of the
  // update callbacks.
  c.awoken_ = true;
  c.liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(&c);
  c.Awake();
}

void World::EnableComponent(Component& c) {
  // enabledCalled_ records that OnEnable has run without a matching OnDisable, which keeps the two
  // paired however often the state is set.
  if (c.enabledCalled_ || !c.enabled_ || c.destroyPending_) return;
  c.enabledCalled_ = true;
  // Toggling a component before its Start can queue it twice; RunStarts skips the second entry
  // through started_.
  if (!c.started_) pendingStart_.emplace_back(&c);
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

void World::EnableTree(GameObject& obj) {
  // An inactive object ends the descent, since everything below it is inactive as well.
  if (!obj.activeCached_ || obj.destroyPending_) return;
  // Index loops throughout: a callback may add components or children.
  for (size_t i = 0; i < obj.components_.size(); ++i) Wake(*obj.components_[i]);
  // A second pass, so all components of an object have had Awake before the first OnEnable. The
  // active check is repeated because a callback may hide the object midway.
  for (size_t i = 0; i < obj.components_.size(); ++i)
    if (obj.activeCached_) EnableComponent(*obj.components_[i]);
  for (size_t i = 0; i < obj.transform_->children().size(); ++i)
    EnableTree(obj.transform_->children()[i]->gameObject());
}

// Routines stop here, but calls made with ScheduleInvoke stay queued and still run while the
// object is hidden. Disabling a single component, by contrast, leaves its routines running.
void World::DisableTree(GameObject& obj) {
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    DisableComponent(c);
    StopRoutines(c);  // routines end when their object is hidden
  }
  for (size_t i = 0; i < obj.transform_->children().size(); ++i)
    DisableTree(obj.transform_->children()[i]->gameObject());
}

void World::NotifySceneLoaded(Scene& scene) {
  for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->SceneLoaded(scene);
}

void World::Activate(const std::vector<GameObject*>& roots) {
  for (GameObject* r : roots)
    if (r) EnableTree(*r);
}

// wasActive is the effective state before the change, not activeSelf_. Switching an object on
// under a hidden parent changes nothing effective, so it returns before any callbacks.
void World::OnActiveChanged(GameObject& obj, bool wasActive) {
  NoteHierarchyChanged();
  RefreshActiveCache(obj);
  bool now = obj.activeCached_;
  if (now == wasActive) return;
  if (now)
    EnableTree(obj);
  else
    DisableTree(obj);
}

void World::OnComponentEnabledChanged(Component& c) {
  // A component that has not had Awake is left alone; EnableTree or RegisterComponent will enable
  // it after waking it.
  if (!c.gameObject_->activeCached_ || !c.awoken_) return;
  if (c.enabled_)
    EnableComponent(c);
  else
    DisableComponent(c);
}

void World::RegisterComponent(Component& c) {
  if (!c.gameObject_->activeCached_) return;  // woken when the object is first shown
  Wake(c);
  if (c.gameObject_->activeCached_) EnableComponent(c);
}

// ---- Destruction ----------------------------------------------------------------------------------

void World::Destroy(GameObject* obj, float delay) {
  // Marks and queues; the object lives on until RemoveDestroyed. The pending flag is set on this
  // object alone, and DestroyNow extends it to the descendants. A second request is ignored.
  if (!obj || obj->destroyPending_) return;
  if (delay > 0.0f) {
    // The pending flag stays clear during the delay, so the object behaves normally and can still
    // be destroyed sooner. The entry holds a Ref, which reads as null if that happens.
    delayedDestroys_.push_back({Ref<Object>(obj), false, Time::time + delay});
    return;
  }
  obj->destroyPending_ = true;
  destroyQueue_.push_back(obj);
}

void World::Destroy(Component* comp, float delay) {
  if (!comp || comp->destroyPending_) return;
  if (dynamic_cast<Transform*>(comp)) {
    Log::Error("a transform cannot be destroyed on its own; destroy its object");
    return;
  }
  if (delay > 0.0f) {
    delayedDestroys_.push_back({Ref<Object>(comp), true, Time::time + delay});
    return;
  }
  comp->MarkDestroyPending();
  componentDestroyQueue_.push_back(comp);
}

void World::ForgetComponent(Component& c) {
  // Slots are nulled, not erased, because ForEachLive may be walking these lists and other
  // components store their own indexes into them. The identity check keeps a stale index from
  // clearing another component's slot.
  if (c.liveIndex_ >= 0 && c.liveIndex_ < static_cast<int>(live_.size()) && live_[c.liveIndex_] == &c) {
    live_[c.liveIndex_] = nullptr;
    ++liveHoles_;
  }
  c.liveIndex_ = -1;
  for (int k = 0; k < kCallKinds; ++k) {
    auto& entries = callLists_[k].entries;
    int at = c.callIndex_[k];
    if (at >= 0 && at < static_cast<int>(entries.size()) && entries[at] == &c) entries[at] = nullptr;
    c.callIndex_[k] = -1;
  }
  StopRoutines(c);
  CancelInvoke(c, nullptr);
}

// Destroys a subtree at once, in separate walks: OnDisable everywhere, then OnDestroy, then
// removal from the lists, then freeing. Since nothing is freed until the end, an OnDestroy can
// still reach other objects of the same subtree.
void World::DestroyNow(GameObject& obj) {
  NoteHierarchyChanged();
  if (obj.activeCached_) {
    // Hide the subtree first so OnDisable runs, as for any object that stops being shown.
    PreOrder(obj, [&](GameObject& o) {
      for (size_t i = 0; i < o.components_.size(); ++i) DisableComponent(*o.components_[i]);
    });
  }
  PreOrder(obj, [&](GameObject& o) {
    o.destroyPending_ = true;
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      c.MarkDestroyPending();
      // Components that never had Awake get no OnDestroy.
      if (c.awoken_) c.OnDestroy();
    }
  });
  PreOrder(obj, [&](GameObject& o) {
    for (auto& c : o.components_) ForgetComponent(*c);
  });
  std::unique_ptr<GameObject> owned;
  if (Transform* p = obj.transform_->parent()) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), obj.transform_), sib.end());
    auto& own = p->gameObject().ownedChildren_;
    for (auto it = own.begin(); it != own.end(); ++it)
      if (it->get() == &obj) {
        owned = std::move(*it);
        own.erase(it);
        break;
      }
  } else {
    owned = TakeRoot(obj);
  }
  // Frees the object and, through ownedChildren_, its whole subtree. The reference obj is dead
  // from here on.
  owned.reset();
}

void World::DestroyComponentNow(Component& c) {
  GameObject& o = *c.gameObject_;
  // Same order as DestroyNow, for one component: OnDisable, OnDestroy, removal from the lists,
  // then freeing. The reference c is dead after the erase.
  DisableComponent(c);
  if (c.awoken_) c.OnDestroy();
  ForgetComponent(c);
  for (auto it = o.components_.begin(); it != o.components_.end(); ++it)
    if (it->get() == &c) {
      o.components_.erase(it);
      o.ComponentsChanged();
      break;
    }
}

void World::RunDelayedDestroys() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    auto& d = delayedDestroys_[i];
    Object* target = d.target.get();
    if (!target) {
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      continue;
    }
    if (Time::time >= d.due) {
      // Copied out because the erase invalidates d. The flag picks the right downcast from Object.
      // Destroy then only queues the target, and EndFrame of the same frame removes it.
      bool isComponent = d.isComponent;
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      if (isComponent)
        Destroy(static_cast<Component*>(target), 0.0f);
      else
        Destroy(static_cast<GameObject*>(target), 0.0f);
      continue;
    }
    ++i;
  }
}

void World::RemoveDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    // Refs are needed because destroying one entry can free another. If a parent and its child are
    // both queued, DestroyNow on the parent frees the child, whose Ref then reads as null and is
    // skipped.
    std::vector<Ref<Component>> compRefs(comps.begin(), comps.end());
    for (auto& r : compRefs)
      if (Component* c = r.get()) DestroyComponentNow(*c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<Ref<GameObject>> objRefs(objs.begin(), objs.end());
    for (auto& r : objRefs)
      if (GameObject* o = r.get()) DestroyNow(*o);
  }
  // Compact the update list now and then; null slots are skipped meanwhile.
  const size_t holes = liveHoles_;
  // Packs when there are more than 64 holes and they fill over a quarter of the list: 65 holes
  // among 259 slots qualify (260 > 259), among 260 they do not.
  if (holes > 64 && holes * 4 > live_.size()) {
    liveHoles_ = 0;
    std::vector<Component*> packed;
    packed.reserve(live_.size() - holes);
    size_t scannedAfter[kCallKinds] = {};  // where each call list's scan position lands
    for (size_t i = 0; i < live_.size(); ++i) {
      Component* c = live_[i];
      if (!c) continue;
      // Keeps each scan position on the same component. With A, null, B, null, C and scanned at 4,
      // the packed list is A, B, C and the position becomes 2, so C is still the next to be
      // scanned. A wrong value would skip components or list them twice.
      for (int k = 0; k < kCallKinds; ++k)
        if (i < callLists_[k].scanned) scannedAfter[k] = packed.size() + 1;
      c->liveIndex_ = static_cast<int>(packed.size());
      packed.push_back(c);
    }
    live_ = std::move(packed);
    for (int k = 0; k < kCallKinds; ++k) callLists_[k].scanned = scannedAfter[k];
  }
}

void World::UnloadScene(Scene& s) {
  for (WorldService* svc : serviceOrder_) svc->SceneUnloading(s);
  // A copy, because DestroyNow removes each root from roots_ through TakeRoot.
  auto roots = s.roots_;
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (GameObject* o = r.get()) DestroyNow(*o);
  s.roots_.clear();
  s.owned_.clear();
}

// Destroys the old scene's objects at once, without waiting for EndFrame, and replaces the Scene
// itself, so pointers to the old one become invalid. Services are not told about the new scene
// here; that is up to NotifySceneLoaded.
Scene& World::ReplaceActiveScene(std::string name, int buildIndex) {
  UnloadScene(*activeScene_);
  activeScene_ = std::make_unique<Scene>();
  activeScene_->name = std::move(name);
  activeScene_->buildIndex = buildIndex;
  return *activeScene_;
}

// ---- Look-ups -------------------------------------------------------------------------------------

std::vector<Scene*> World::LoadedScenes() const { return {activeScene_.get(), persistentScene_.get()}; }

GameObject* World::Find(std::string_view nameOrPath) const {
  // With a slash, the first part must name a root and the rest is looked up below it: "A/B/C"
  // tries "B/C" under each root called A until one matches. This branch does not check
  // activeCached_, while the plain name search below finds active objects only.
  if (nameOrPath.find('/') != std::string_view::npos) {
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    for (Scene* s : LoadedScenes())
      for (GameObject* r : s->roots_)
        if (r->name == first && !r->destroyPending_)
          if (Transform* t = r->transform().Find(rest)) return &t->gameObject();
    return nullptr;
  }
  GameObject* found = nullptr;
  for (Scene* s : LoadedScenes())
    for (GameObject* r : s->roots_) {
      PreOrder(*r, [&](GameObject& o) {
        // The walk cannot stop early, so the test on found keeps the first match. The active scene
        // is searched before the persistent one.
        if (!found && o.activeCached_ && !o.destroyPending_ && o.name == nameOrPath) found = &o;
      });
      if (found) return found;
    }
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (Scene* s : LoadedScenes())
    for (GameObject* r : s->roots_)
      PreOrder(*r, [&](GameObject& o) {
        if (o.activeCached_ && !o.destroyPending_ && o.tag == tag) out.push_back(&o);
      });
  return out;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

size_t World::ObjectCount() const {
  // Counts hidden objects and those waiting to be destroyed as well.
  size_t n = 0;
  for (Scene* s : LoadedScenes())
    for (GameObject* r : s->roots_) PreOrder(*r, [&](GameObject&) { ++n; });
  return n;
}

// ---- Routines -------------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.release();
  state->owner = &owner;
  // An empty routine gives a handle that is already finished and does not enter routines_.
  if (!state->handle) {
    state->finished = true;
    return RoutineHandle(state);
  }
  // Listed before its first run, so StopRoutines can find it if the owner is hidden or destroyed
  // during that run.
  routines_.push_back(state);
  Resume(state);  // runs to its first wait, as a direct call would
  return RoutineHandle(state);
}

void World::Resume(const std::shared_ptr<RoutineState>& r) {
  // Saved and restored because a running routine can start another, which nests calls to Resume.
  RoutineState* outer = running_;
  running_ = r.get();
  // Cleared so that an old wait cannot count again. A routine that suspends with the wait still at
  // None is not picked up by ResumeRoutines.
  r->handle.promise().wait = WaitKind::None;
  r->handle.resume();
  running_ = outer;
  if (r->handle.done() || r->stopRequested) {
    r->finished = true;
    r->handle.destroy();
    r->handle = nullptr;
  }
}

void World::StopRoutine(const RoutineHandle& h) {
  auto& s = h.state();
  if (!s || s->finished) return;
  if (s.get() == running_ || !s->handle) {
    s->stopRequested = true;  // destroyed once it suspends
    return;
  }
  // The entry stays in routines_, marked finished, and is dropped by the sweep at the end of
  // ResumeRoutines.
  s->finished = true;
  s->handle.destroy();
  s->handle = nullptr;
}

void World::StopRoutines(Component& owner) {
  for (auto& r : routines_)
    if (r->owner == &owner && !r->finished) StopRoutine(RoutineHandle(r));
}

void World::ResumeRoutines(bool fixedPhase) {
  // The count is fixed up front, so routines started during this pass are not resumed in it. The
  // shared pointer is copied because starting one can reallocate the vector.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineState> r = routines_[i];
    if (r->finished || !r->handle) continue;
    auto& p = r->handle.promise();
    bool due = false;
    if (fixedPhase) {
      // The frame check applies to the other waits only, so a routine waiting on fixed steps can
      // advance several times in one frame.
      due = p.wait == WaitKind::FixedStep;
    } else if (p.frame < Time::frameCount) {
      switch (p.wait) {
        case WaitKind::NextFrame: due = true; break;
        case WaitKind::GameSeconds: due = Time::time >= p.until; break;
        case WaitKind::RealSeconds: due = Time::realtimeSinceStartup >= p.until; break;
        // List order matters: a waiter placed after the routine it waits for can resume in the
        // same pass that finishes it, while one placed before it has to wait for a later frame.
        case WaitKind::Routine: due = !p.waitingOn || p.waitingOn->finished; break;
        default: break;
      }
    }
    if (due) Resume(r);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->finished; }),
                  routines_.end());
}

// ---- Delayed calls --------------------------------------------------------------------------------

void World::ScheduleInvoke(Component& owner, MethodKey key, std::function<void(Component*)> call, float delay,
                           float rate) {
  // A negative delay counts as zero. A negative rate means a single call; otherwise the call
  // repeats.
  invokes_.push_back({Ref<Component>(&owner), std::move(key), std::move(call), Time::time + std::max(0.0f, delay),
                      rate, false});
}

void World::CancelInvoke(Component& owner, const MethodKey* key) {
  // A null key cancels all calls of the owner. Entries are only flagged, since RunInvokes may be
  // walking the vector.
  for (auto& inv : invokes_)
    if (inv.owner.get() == &owner && (!key || inv.key == *key)) inv.cancelled = true;
}

bool World::IsInvoking(const Component& owner, const MethodKey* key) const {
  for (auto& inv : invokes_)
    if (!inv.cancelled && inv.owner.get() == &owner && (!key || inv.key == *key)) return true;
  return false;
}

void World::RunInvokes() {
  // Calls scheduled from inside a call wait for the next frame. One scheduled with no delay during
  // Update still runs in the same frame, as Simulate comes here after the updates.
  size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled || Time::time < invokes_[i].due) continue;
    Component* owner = invokes_[i].owner.get();
    if (!owner) {
      invokes_[i].cancelled = true;
      continue;
    }
    auto call = invokes_[i].call;  // the call may schedule more and move the vector
    // The entry is updated before the call, so a single call no longer counts as invoking while it
    // runs, and a repeating one can cancel itself.
    if (invokes_[i].rate < 0.0f)
      invokes_[i].cancelled = true;
    else
      invokes_[i].due += std::max(invokes_[i].rate, 1e-4f);
    call(owner);
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const Invocation& inv) { return inv.cancelled || !inv.owner; }),
                 invokes_.end());
}

// ---- The frame ------------------------------------------------------------------------------------

template <typename F> void World::ForEachLive(CallKind kind, uint8_t emptyFlag, F&& f) {
  // First moves components woken since the last walk from live_ into this kind's list, leaving out
  // those whose flag marks the callback as empty, then calls f on the rest. Each call kind has its
  // own scan position.
  CallList& list = callLists_[kind];
  for (; list.scanned < live_.size(); ++list.scanned)
    if (Component* c = live_[list.scanned]; c && !(c->emptyCallbacks_ & emptyFlag)) {
      c->callIndex_[kind] = static_cast<int>(list.entries.size());
      list.entries.push_back(c);
    }
  // Components woken by a callback wait for the next walk, as they always have. The list is only
  // shortened here, behind the reading position, so callbacks may wake and remove components freely.
  size_t n = list.entries.size(), kept = 0;
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.entries[i];
    if (!c) continue;
    // The flag can also be set after a component was listed; it is then dropped here and not
    // scanned again.
    if (c->emptyCallbacks_ & emptyFlag) {
      c->callIndex_[kind] = -1;
      continue;
    }
    // Closes gaps while reading: with A, null, C, A stays at 0, C moves to 1 and the last slot is
    // cut after the loop. callIndex_ has to follow, or ForgetComponent would miss the moved entry.
    if (kept != i) {
      list.entries[kept] = c;
      c->callIndex_[kind] = static_cast<int>(kept);
    }
    ++kept;
    // Components that are disabled or not yet started keep their slot and are merely passed over,
    // so their order survives being switched off and on.
    if (c->started_ && c->enabledCalled_ && !c->destroyPending_) f(*c);
  }
  list.entries.erase(list.entries.begin() + static_cast<std::ptrdiff_t>(kept),
                     list.entries.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::RunStarts() {
  // Start may enable further components, so batches repeat until none are left and those also
  // start before the next update.
  while (!pendingStart_.empty()) {
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
      Component* c = ref.get();
      // A component disabled before its Start is dropped here; EnableComponent queues it again
      // when it is next enabled.
      if (!c || c->started_ || !c->enabledCalled_ || c->destroyPending_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void World::FixedStepOnce() {
  float savedDelta = Time::deltaTime;
  Time::inFixedStep = true;
  // deltaTime holds the fixed step while these callbacks run, and the frame's own value is put
  // back at the end.
  Time::deltaTime = Time::fixedDeltaTime;
  RunStarts();
  ForEachLive(kFixedUpdateCalls, Component::kEmptyFixedUpdate, [](Component& c) { c.FixedUpdate(); });
  for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->FixedStep(Time::fixedDeltaTime);
  ResumeRoutines(true);
  // Advanced last, so callbacks see the time at which the step began.
  Time::fixedTime += Time::fixedDeltaTime;
  Time::inFixedStep = false;
  Time::deltaTime = savedDelta;
}

void World::BeginFrame() {
  if (pendingFrameStart_) {
    // Moved out before the call, so the function can set a new one, which then runs at the start
    // of the next frame.
    auto fn = std::move(pendingFrameStart_);
    pendingFrameStart_ = nullptr;
    fn();
  }
  for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->FrameStart();
}

void World::Simulate(float unscaledDelta) {
  ++Time::frameCount;
  float clamped = std::min(unscaledDelta, Time::maximumDeltaTime);
  Time::unscaledDeltaTime = unscaledDelta;
  // Only game time is clamped and scaled. A frame of 0.5 s with a maximum of 0.1 and a scale of 2
  // gives a deltaTime of 0.2, while unscaledTime grows by 0.5.
  Time::deltaTime = clamped * Time::timeScale;
  Time::unscaledTime += unscaledDelta;
  Time::realtimeSinceStartup += unscaledDelta;
  Time::time += Time::deltaTime;

  accumulator_ += static_cast<double>(clamped) * Time::timeScale;
  // Runs as many whole steps as fit and carries the rest over: with a step of 0.02, a frame of
  // 0.05 runs two steps and leaves 0.01. The tolerance stops rounding from delaying a step that is
  // just about due, and can leave a tiny negative rest, which is reset below.
  while (accumulator_ >= Time::fixedDeltaTime - 1e-7) {
    FixedStepOnce();
    accumulator_ -= Time::fixedDeltaTime;
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;

  RunStarts();
  ForEachLive(kUpdateCalls, Component::kEmptyUpdate, [](Component& c) { c.Update(); });
  RunInvokes();
  // Comes after Update and the timed calls, so objects that fall due still took part in those.
  // Once marked, their components get no LateUpdate this frame if the component itself is pending.
  RunDelayedDestroys();
  ResumeRoutines(false);
  ForEachLive(kLateUpdateCalls, Component::kEmptyLateUpdate, [](Component& c) { c.LateUpdate(); });
  for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->BeforeRender();
}

void World::EndFrame() {
  // Runs after rendering, so whatever was destroyed this frame still exists while render runs.
  RemoveDestroyed();
  for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->EndFrame();
}

void World::Frame(float unscaledDelta, const std::function<void()>& events, const std::function<void()>& render) {
  // Events are handled before Simulate advances the clock, so their handlers still see the
  // previous frame's time and frame count. Both callbacks may be empty.
  BeginFrame();
  if (events) events();
  Simulate(unscaledDelta);
  if (render) render();
  EndFrame();
}

}  // namespace engine
