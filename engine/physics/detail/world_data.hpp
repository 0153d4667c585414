#pragma once
// The physics world's state behind PhysicsWorld: the Bullet world, the registered components and the
// contact bookkeeping for the callbacks.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/detail/physics_data.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
class World;
class PhysicsWorld;
}  // namespace engine

namespace engine::detail {

class LayerFilter;
class TriggerOverlap;

struct TrackedPair {
  ColliderData* a;  // a->serial < b->serial
  ColliderData* b;
  const btPersistentManifold* manifold;
  bool aIsBody0;
  bool trigger;
};

struct PhysicsEvent {
  enum Type : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
  Type type;
  ColliderData* self;
  ColliderData* other;
  int contactStart, contactCount;
  Vector3 relativeVelocity;
  Vector3 impulse;
};

struct WorldData {
  WorldData(World& w, PhysicsWorld& s);
  ~WorldData();

  World& world;
  PhysicsWorld& service;
  // Before the Bullet objects: the trigger pairs they free at the end take themselves off this list.
  std::vector<TriggerOverlap*> triggerOverlaps;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;  // a SoftRowSolver
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  std::unique_ptr<LayerFilter> filter;

  std::vector<BodyData*> bodies;  // parents before children once ordered
  std::vector<BodyData*> staleAabbs;  // teleported bodies whose broadphase boxes lag behind
  std::vector<BodyData*> quietBodies;  // placed outside Bullet's world (BodyData::quiet)
  std::vector<ColliderData*> resized;  // sizes or places changed since the last Sync, nothing else
  std::vector<ColliderData*> colliders;
  std::vector<JointData*> joints;
  bool ownersDirty = false, orderDirty = false, structureDirty = false;
  uint32_t layersInUse = ~0u;  // as of the last CheckLayers
  uint64_t nextSerial = 1;

  std::vector<TrackedPair> previousPairs, currentPairs;
  std::vector<PhysicsEvent> events;
  std::vector<ContactPoint> contacts;
  std::vector<JointData*> broken;
  std::vector<DebugLine> contactLines;
  std::vector<const btDbvtNode*> rayStack;  // kept between ray queries (no allocation each)
  PhysicsStepTimes times;

  // Registration (components call these from OnEnable / OnDisable).
  void AddBody(BodyData& b);
  void RemoveBody(BodyData& b);
  void AddCollider(ColliderData& c);
  void RemoveCollider(ColliderData& c);
  void AddJoint(JointData& j);
  void RemoveJoint(JointData& j);
  void DestroyConstraint(JointData& j);

  // The step.
  void Sync();
  /// Before a query: Sync when anything changed. A query answers alike either way (layers are read
  /// live, joints do not matter to it), but what is built at this moment rather than at the step plays
  /// differently, so the same changes are applied here as before. When only sizes and places changed
  /// (a fighter's capsule breathing each step) that is just the resized colliders and their bodies.
  void SyncForQuery();
  void ApplyAllChanges();
  void ApplyResizes();
  /// A collider's size or place changed (WorldData::ApplyResizes, unless a walk over all comes first).
  void QueueResize(ColliderData& c);
  /// Writes each body's place in `bodies` into its `order`.
  void NumberBodies();
  static bool FramesChanged(const JointData& j);
  /// A teleport only marks a body: the step brings every moving body's broadphase box up to date
  /// anyway. Until then queries walk the broadphase past the marked bodies (IsStale) and ask this for
  /// those whose objects now reach into lo..hi, and look at them where they are. So a query never
  /// changes the broadphase, and costs nothing for bodies it cannot meet.
  template <typename F> void ForEachStaleObjectNear(const btVector3& lo, const btVector3& hi, F&& f) {
    for (BodyData* b : staleAabbs) {
      if (!b->staleBoxKnown) MeasureStaleBox(*b);
      if (!TestAabbAgainstAabb2(b->staleLo, b->staleHi, lo, hi)) continue;
      if (b->rb && b->rb->getBroadphaseHandle() && Reaches(*b->rb, lo, hi)) f(*b->rb);
      for (ColliderData* c : b->triggers)
        if (c->object && c->object->getBroadphaseHandle() && Reaches(*c->object, lo, hi)) f(*c->object);
    }
  }
  /// The bodies kept out of Bullet's world whose objects reach into lo..hi, for queries.
  template <typename F> void ForEachQuietObjectNear(const btVector3& lo, const btVector3& hi, F&& f) {
    for (BodyData* b : quietBodies)
      if (Reaches(*b->rb, lo, hi)) f(*b->rb);
  }
  /// Whether the object is a body kept out of Bullet's world (a query still sees it).
  static bool IsQuiet(const btCollisionObject& o);
  /// Whether the object is taking part: in Bullet's world, or a body kept out of it.
  static bool IsPlaced(const btCollisionObject& o) { return o.getBroadphaseHandle() || IsQuiet(o); }
  /// Whether the object belongs to a body teleported since the last step.
  static bool IsStale(const btCollisionObject& o);
  static bool Reaches(const btCollisionObject& o, const btVector3& lo, const btVector3& hi);
  static void MeasureStaleBox(BodyData& b);
  void Step(float dt);

  // Structure (physics_build.cpp).
  void ResolveOwners();
  /// Gives the collider to `body` (or to none), keeping both bodies' part lists.
  static void SetOwner(ColliderData& c, BodyData* body);
  void BuildColliderShape(ColliderData& c);
  /// A collider resized or moved: a static one's shape is resized where it is when its kind allows,
  /// keeping its place in Bullet's world; anything else is made anew (a body's built into it again).
  void RefitCollider(ColliderData& c);
  void PlaceColliderObject(ColliderData& c);
  void RebuildBody(BodyData& b);
  void AddBodyToWorld(BodyData& b);
  /// A kinematic body whose layer collides with no layer and that no joint holds: being in Bullet's
  /// broadphase would only reshape its tree as the body moves, and so change the order in which the
  /// other bodies' contacts are found and solved (a camera's path would change the play).
  /// "No layer" is read against the layers in use (layersInUse): a matrix row also holds layers that
  /// nothing is on (each unnamed one collides with every layer unless told otherwise).
  bool KeepsOutOfWorld(const BodyData& b) const;
  /// Every layer a registered body or collider's object is on now (a superset of what can collide).
  uint32_t LayersInUse() const;
  /// Puts a body kept out of Bullet's world into it (a joint now holds it).
  void BringIntoWorld(BodyData& b);
  void RemoveBodyFromWorld(BodyData& b);
  void AddObjectToWorld(ColliderData& c);
  void RemoveObjectFromWorld(ColliderData& c);
  void BuildJoint(JointData& j);
  void RefreshJointFrames(JointData& j);
  void TeleportBody(BodyData& b);
  void CheckLayers();

  // Contacts and callbacks (physics_events.cpp).
  void CollectPairs();
  /// Adds the pair to this step's contacts if it is one the callbacks report; m is null for triggers
  /// answered without contacts.
  void Track(ColliderData* c0, ColliderData* c1, const btPersistentManifold* m);
  void MakeEvents();
  void Dispatch();
  void ReportExitsOf(ColliderData& c);
  void CheckJointBreaks(float dt);

  static ColliderData* ColliderOf(const btCollisionObject* o, int childIndex);
  static BodyData* BodyOf(const btCollisionObject* o);
};

}  // namespace engine::detail
