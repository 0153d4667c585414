#pragma once
// Trigger pairs only need to know whether two colliders touch, never where or how deep. Bullet's
// contact generation answers the deep case (a fighter standing inside a zone) with a full penetration
// search every step; this algorithm takes the broadphase pair instead and answers with a distance
// test that stops as soon as the shapes are known to overlap. Pairs it cannot answer exactly the same
// way (box against box, meshes) keep Bullet's contacts.

#include <btBulletCollisionCommon.h>

#include <utility>
#include <vector>

namespace engine::detail {

struct WorldData;

/// Contacts closer than this count as touching (Bullet keeps points a little apart too).
constexpr float kContactOffset = 0.01f;

class TriggerOverlap : public btCollisionAlgorithm {
 public:
  TriggerOverlap(const btCollisionAlgorithmConstructionInfo& info, WorldData& world, const btCollisionObject* a,
                 const btCollisionObject* b);
  ~TriggerOverlap() override;

  /// Whether the pair is one this algorithm answers: a trigger is involved and every pair of parts is
  /// convex and not box against box.
  static bool Handles(const btCollisionObject* a, const btCollisionObject* b);
  /// Bullet's near callback for every broadphase pair of the world.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

  /// Looks again at which parts touch, from the objects' current poses.
  void Update();

  const btCollisionObject* objectA() const { return a_; }
  const btCollisionObject* objectB() const { return b_; }
  /// Touching parts as (child index of A, child index of B); -1 for an object that is one shape.
  const std::vector<std::pair<int, int>>& touching() const { return touching_; }

  void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                        btManifoldResult*) override {}
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray&) override {}

 private:
  WorldData& world_;
  const btCollisionObject* a_;
  const btCollisionObject* b_;
  std::vector<std::pair<int, int>> touching_;
  size_t slot_;  // position in the world's list
};

}  // namespace engine::detail
