/*
 * Keeps the registry of bodies, colliders and joints of one world in line with the Bullet objects
 * built from them, and forwards the public physics calls to it. Adding, removing or changing a
 * component mostly just sets dirty flags; Sync later turns them into shapes, rigid bodies and
 * constraints, in that order, because each is built on the one before. Size changes take a shorter
 * path through a queue, as long as nothing structural is pending. The records are not owned here:
 * they hold a back pointer to their world, which is cleared when they leave or the world ends.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/collision_ignores.hpp"
#include "engine/physics/detail/dynamics_world.hpp"
#include "engine/physics/detail/joint_constraint.hpp"
#include "engine/physics/detail/layer_filter.hpp"
#include "engine/physics/detail/soft_row_solver.hpp"
#include "engine/physics/detail/trigger_overlap.hpp"
#include "engine/physics/detail/world_data.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"

namespace engine {
namespace detail {

// The order of construction matters: the dispatcher needs the configuration, and the dynamics
// world takes raw pointers to all four parts made before it.
WorldData::WorldData(World& w, PhysicsWorld& s) : world(w), service(s) {
  // Bullet's default pools hold 4096 contact manifolds and pair algorithms each, megabytes made and
  // cleared for every world; a match has a few hundred, and past the pool Bullet allocates one by one.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  config = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  dispatcher->setNearCallback(TriggerOverlap::NearCallback);
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<SoftRowSolver>();
  dynamics = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  dynamics->setGravity(btVector3(0, -9.81f, 0));
  // Bullet then skips the boxes of sleeping objects, which saves work but means that a teleported
  // object that is not awake needs its box updated by hand, as Step does.
  dynamics->setForceUpdateAllAabbs(false);
  dynamics->getSolverInfo().m_numIterations = 10;
  dynamics->getSolverInfo().m_erp = 0.4f;
  filter = std::make_unique<LayerFilter>();
  InstallChildShapeFilter();
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
  // These are starting capacities to avoid early reallocation, not limits.
  bodies.reserve(256);
  colliders.reserve(512);
  previousPairs.reserve(512);
  currentPairs.reserve(512);
  events.reserve(1024);
  contacts.reserve(2048);
}

// Constraints go first because they refer to the rigid bodies, then collider objects, then the
// bodies. Clearing the world pointers lets records outlive this world: a later Remove call on
// another world sees a mismatch and returns, and the record can be added again.
WorldData::~WorldData() {
  for (JointData* j : joints) {
    DestroyConstraint(*j);
    j->world = nullptr;
  }
  for (ColliderData* c : colliders) {
    RemoveObjectFromWorld(*c);
    c->world = nullptr;
    c->body = nullptr;
  }
  for (BodyData* b : bodies) {
    RemoveBodyFromWorld(*b);
    b->world = nullptr;
    b->parts.clear();
  }
}

// Only registers the body; adding it twice does nothing. It goes to the end of the list for now,
// and orderDirty makes the next sync sort it in by depth.
void WorldData::AddBody(BodyData& b) {
  if (b.world) return;
  b.world = this;
  b.shapeDirty = true;
  b.order = bodies.size();
  bodies.push_back(&b);
  ownersDirty = orderDirty = structureDirty = true;
}

void WorldData::RemoveBody(BodyData& b) {
  if (b.world != this) return;
  if (b.aabbStale) {
    staleAabbs.erase(std::remove(staleAabbs.begin(), staleAabbs.end(), &b), staleAabbs.end());
    b.aabbStale = false;
  }
  for (JointData* j : joints)
    if (j->own == &b || j->connected == &b) {
      DestroyConstraint(*j);
      // DestroyConstraint does not ask for a rebuild, so the joint is flagged here and the next
      // sync builds it again from what is then connected.
      j->dirty = true;
    }
  RemoveBodyFromWorld(b);
  // The colliders stay registered without a body; the flags make the next sync find their new
  // owner and rebuild their shapes.
  for (ColliderData* c : b.parts) {
    c->body = nullptr;
    c->ownerDirty = c->shapeDirty = true;
  }
  b.parts.clear();
  b.solids.clear();
  b.triggers.clear();
  bodies.erase(std::remove(bodies.begin(), bodies.end(), &b), bodies.end());
  // Erasing shifts the later bodies down by one, so their stored indices must follow. The depth
  // order itself survives, and no new sort is needed.
  NumberBodies();
  b.world = nullptr;
  ownersDirty = structureDirty = true;
}

void WorldData::AddCollider(ColliderData& c) {
  if (c.world) return;
  c.world = this;
  // Serials grow with each registration and erasing keeps the list's order, so sorting by serial
  // gives the order of the colliders list, which ApplyResizes relies on.
  c.serial = nextSerial++;
  c.ownerDirty = c.shapeDirty = true;
  colliders.push_back(&c);
  ownersDirty = structureDirty = true;
}

void WorldData::RemoveCollider(ColliderData& c) {
  if (c.world != this) return;
  // Must come first: the exits are reported while the collider still has its object and its body.
  ReportExitsOf(c);
  RemoveObjectFromWorld(c);
  if (c.resizeQueued) {
    resized.erase(std::remove(resized.begin(), resized.end(), &c), resized.end());
    c.resizeQueued = false;
  }
  colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
  // Remembered before SetOwner detaches the collider, since the body has to be rebuilt afterwards.
  BodyData* b = c.body;
  SetOwner(c, nullptr);
  c.world = nullptr;
  if (b) {
    // The body's compound points at this collider's shape: rebuild it now, before anything uses it.
    b->shapeDirty = true;
    RebuildBody(*b);
    // Outside a step its joints take the new frame now, for what reads their angles before the next.
    for (JointData* j : joints)
      if (j->constraint && (j->own == b || j->connected == b)) RefreshJointFrames(*j);
  }
}

void WorldData::AddJoint(JointData& j) {
  if (j.world) return;
  j.world = this;
  j.dirty = true;
  joints.push_back(&j);
  structureDirty = true;
}

void WorldData::RemoveJoint(JointData& j) {
  if (j.world != this) return;
  DestroyConstraint(j);
  joints.erase(std::remove(joints.begin(), joints.end(), &j), joints.end());
  // A joint waiting in the broken list would otherwise leave a dangling pointer there.
  broken.erase(std::remove(broken.begin(), broken.end(), &j), broken.end());
  j.world = nullptr;
}

// Both bodies are woken before the pointers are cleared, so that a sleeping body held up by the
// joint starts to fall. Resetting builtConnected is not enough to have every joint rebuilt: one
// without a connected body compares equal to null in Sync, so a caller who wants it back must set
// dirty.
void WorldData::DestroyConstraint(JointData& j) {
  if (!j.constraint) return;
  dynamics->removeConstraint(j.constraint.get());
  if (j.own && j.own->rb) j.own->rb->activate(true);
  if (j.connected && j.connected->rb) j.connected->rb->activate(true);
  j.constraint.reset();
  j.own = j.connected = nullptr;
  j.builtConnected = nullptr;
}

// The user index tells which record type the user pointer holds, so it must be checked before the
// cast. The result is null for an untagged object or a collider without a body.
BodyData* WorldData::BodyOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyObject) return static_cast<BodyData*>(o->getUserPointer());
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderData*>(o->getUserPointer())->body;
  return nullptr;
}

ColliderData* WorldData::ColliderOf(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderData*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<BodyData*>(o->getUserPointer());
  if (b->solids.empty()) return nullptr;
  // Children of the compound match solids by index. Without a compound, or with an index out of
  // range such as -1, the first solid stands in.
  if (b->compound && childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex];
  return b->solids[0];
}

void WorldData::Sync() {
  CheckLayers();
  // The connected body is compared on each sync, so assigning a joint's field is noticed without
  // any call to the world.
  for (JointData* j : joints)
    if (j->builtConnected != static_cast<const void*>(j->owner->connectedBody.get())) {
      j->dirty = true;
      structureDirty = true;
    }
  if (structureDirty) ApplyAllChanges();
  else if (!resized.empty()) ApplyResizes();
}

// Cheaper than Sync when nothing is flagged, but then the layer check and the joint comparison do
// not run either.
void WorldData::SyncForQuery() {
  if (structureDirty || !resized.empty()) Sync();
}

// The steps depend on each other: owners decide which body a shape belongs to, rebuilt shapes mark
// their bodies, and joints need finished bodies. The flag is cleared first, so a change flagged
// during the walk is kept for the next sync.
void WorldData::ApplyAllChanges() {
  structureDirty = false;
  for (ColliderData* c : resized) c->resizeQueued = false;  // the walk below sees their flags
  resized.clear();
  if (ownersDirty) ResolveOwners();
  for (ColliderData* c : colliders)
    if (c->shapeDirty) {
      BuildColliderShape(*c);
      if (c->body) c->body->shapeDirty = true;
      else PlaceColliderObject(*c);
    } else if (c->sizeDirty) {
      RefitCollider(*c);
    }
  for (BodyData* b : bodies)
    if (b->shapeDirty) RebuildBody(*b);
  if (orderDirty) {
    for (BodyData* b : bodies) {
      b->depth = 0;
      // Counts all ancestors, with or without a body: a body two levels below a root object gets
      // depth 2. Sorting by it puts parents before children, which the pose write-back in Step
      // needs; the stable sort keeps equal depths in their previous order.
      for (Transform* t = b->owner->transform().parent(); t; t = t->parent()) ++b->depth;
    }
    std::stable_sort(bodies.begin(), bodies.end(), [](BodyData* a, BodyData* b) { return a->depth < b->depth; });
    NumberBodies();
    orderDirty = false;
  }
  for (JointData* j : joints) {
    if (j->dirty) BuildJoint(*j);
    else if (j->constraint && FramesChanged(*j)) RefreshJointFrames(*j);
  }
}

void WorldData::ApplyResizes() {
  // Only sizes and places changed: the same work as the walks over every collider, body and joint, in
  // the same order, for just the colliders resized and their bodies.
  std::vector<ColliderData*> queue;
  // Swapping empties the member list, so a resize queued from here on goes into a fresh one.
  queue.swap(resized);
  std::sort(queue.begin(), queue.end(), [](ColliderData* a, ColliderData* b) { return a->serial < b->serial; });
  std::vector<BodyData*> touched;
  for (ColliderData* c : queue) {
    c->resizeQueued = false;
    if (!c->sizeDirty || c->shapeDirty) continue;
    RefitCollider(*c);
    if (c->body && std::find(touched.begin(), touched.end(), c->body) == touched.end()) touched.push_back(c->body);
  }
  std::sort(touched.begin(), touched.end(), [](BodyData* a, BodyData* b) { return a->order < b->order; });
  bool framesMoved = false;
  for (BodyData* b : touched) {
    // Not every rebuild moves the body's frame. Comparing the version before and after tells
    // whether the walk over all joints can be skipped.
    uint64_t version = b->frameVersion;
    if (b->shapeDirty) RebuildBody(*b);
    framesMoved = framesMoved || b->frameVersion != version;
  }
  if (!framesMoved) return;
  for (JointData* j : joints)
    if (j->constraint && FramesChanged(*j)) RefreshJointFrames(*j);
}

// Reads j.own without a check, so callers first make sure that the joint has a constraint.
bool WorldData::FramesChanged(const JointData& j) {
  return j.anchorsDirty || j.own->frameVersion != j.ownFrameVersion ||
         (j.connected && j.connected->frameVersion != j.connectedFrameVersion);
}

// The flag keeps a collider from being queued twice, and RemoveCollider searches the queue only
// when it is set, so flag and list must change together.
void WorldData::QueueResize(ColliderData& c) {
  if (c.resizeQueued) return;
  c.resizeQueued = true;
  resized.push_back(&c);
}

void WorldData::NumberBodies() {
  for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->order = i;
}

}  // namespace detail

using detail::WorldData;

PhysicsWorld::PhysicsWorld(World& world) : world_(world), data_(std::make_unique<WorldData>(world, *this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) { data_->Step(dt); }
void PhysicsWorld::Sync() { data_->Sync(); }

Vector3 PhysicsWorld::gravity() const { return detail::FromBt(data_->dynamics->getGravity()); }
void PhysicsWorld::SetGravity(Vector3 g) {
  data_->dynamics->setGravity(detail::ToBt(g));
  // Each rigid body holds its own gravity, and Bullet's world call passes the new value to awake
  // bodies only. Sleeping ones are therefore set here and woken, or they would keep resting under
  // the old gravity.
  for (detail::BodyData* b : data_->bodies)
    if (b->rb && b->owner->useGravity()) {
      b->rb->setGravity(detail::ToBt(g));
      b->rb->activate(true);
    }
}
int PhysicsWorld::solverIterations() const { return data_->dynamics->getSolverInfo().m_numIterations; }
// At least one iteration is kept, so 0 or a negative count becomes 1.
void PhysicsWorld::SetSolverIterations(int n) { data_->dynamics->getSolverInfo().m_numIterations = std::max(1, n); }

float PhysicsWorld::interpolationAlpha() const {
  // With the last fixed step at 2.00 s, a step of 0.02 s and game time 2.015 s this gives 0.75.
  // The clamp covers times before that step or more than one step past it.
  return Mathf::Clamp01(static_cast<float>((Time::time - Time::fixedTime) / Time::fixedDeltaTime));
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  auto* ca = a.data();
  auto* cb = b.data();
  // A collider paired with itself, or a pair already in the wanted state, returns early and spares
  // both bodies a rebuild.
  if (ca == cb || detail::IgnoresEachOther(*ca, *cb) == ignore) return;
  detail::SetIgnored(*ca, *cb, ignore);
  // Existing pairs must be filtered again: take both out of the broadphase and back in.
  for (auto* c : {ca, cb}) {
    c->shapeDirty = true;
    if (c->body) c->body->shapeDirty = true;
  }
  data_->structureDirty = true;
}

// Any layer may have changed, so every collider is flagged for a rebuild, which makes this far
// dearer than ignoring one pair. The work happens at the next sync.
void PhysicsWorld::LayerCollisionMatrixChanged() {
  for (detail::ColliderData* c : data_->colliders) {
    c->shapeDirty = true;
    if (c->body) c->body->shapeDirty = true;
  }
  data_->structureDirty = true;
}

const PhysicsStepTimes& PhysicsWorld::stepTimes() const { return data_->times; }
// One total shared by all worlds, created on first use; it is returned by mutable reference so
// that a caller can reset it.
PhysicsStepTimes& PhysicsWorld::processStepTimes() {
  static PhysicsStepTimes totals;
  return totals;
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(data_->bodies.size()); }
// Counts only joints whose constraint exists now, so one still waiting for the next sync is left
// out.
int PhysicsWorld::jointCount() const {
  int n = 0;
  for (auto* j : data_->joints) n += j->constraint ? 1 : 0;
  return n;
}

namespace Physics {
namespace {
PhysicsWorld& Current() { return World::current().service<PhysicsWorld>(); }
}  // namespace
std::optional<RaycastHit> Raycast(Vector3 o, Vector3 d, float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
  return Current().Raycast(o, d, maxDistance, mask, q);
}
bool RaycastAny(Vector3 o, Vector3 d, float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
  return Current().RaycastAny(o, d, maxDistance, mask, q);
}
std::vector<RaycastHit> RaycastAll(Vector3 o, Vector3 d, float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
  return Current().RaycastAll(o, d, maxDistance, mask, q);
}
std::vector<Collider*> OverlapSphere(Vector3 c, float r, uint32_t mask, QueryTriggerInteraction q) {
  return Current().OverlapSphere(c, r, mask, q);
}
void IgnoreCollision(Collider& a, Collider& b, bool ignore) { Current().IgnoreCollision(a, b, ignore); }
void IgnoreLayerCollision(int a, int b, bool ignore) {
  ProjectSettings::Get().SetLayersCollide(a, b, !ignore);
  // Looks the service up without creating it: with no world or no physics yet, changing the
  // settings is enough.
  if (World* w = World::currentOrNull())
    if (auto* p = w->findService<PhysicsWorld>()) p->LayerCollisionMatrixChanged();
}
Vector3 gravity() { return Current().gravity(); }
void SetGravity(Vector3 g) { Current().SetGravity(g); }
}  // namespace Physics

// These accessors dereference the collider unchecked, so they need a filled-in record, not a
// default one.
GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }
Transform& RaycastHit::transform() const { return collider->transform(); }

}  // namespace engine
