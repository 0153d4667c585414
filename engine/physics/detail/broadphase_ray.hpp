#pragma once
// A ray's walk through the broadphase's two trees (moving, then resting objects) in the order Bullet's
// own walk takes, but past every box the ray enters only beyond the closest hit found so far: a long
// ray that meets the floor near its start does not visit everything behind it.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

#include <vector>

namespace engine::detail {

/// Calls visit(proxy) for each leaf of `tree` whose box the ray from `from` (direction inverse and signs
/// as Bullet's ray callbacks keep them) enters before reach(), the distance along the ray still wanted,
/// read again after every leaf.
template <typename Reach, typename Visit>
void WalkTreeRay(const btDbvt& tree, const btVector3& from, const btVector3& directionInverse,
                 const unsigned int signs[3], Reach&& reach, Visit&& visit, std::vector<const btDbvtNode*>& stack) {
  if (!tree.m_root) return;
  stack.clear();
  stack.push_back(tree.m_root);
  btVector3 bounds[2];
  while (!stack.empty()) {
    const btDbvtNode* node = stack.back();
    stack.pop_back();
    bounds[0] = node->volume.Mins();
    bounds[1] = node->volume.Maxs();
    btScalar entry = 1, nearest = 0;
    if (!btRayAabb2(from, directionInverse, signs, bounds, entry, nearest, reach())) continue;
    if (node->isinternal()) {
      stack.push_back(node->childs[0]);
      stack.push_back(node->childs[1]);
    } else {
      visit(static_cast<btBroadphaseProxy*>(node->data));
    }
  }
}

/// The same through both trees, moving objects first, then resting ones.
template <typename Reach, typename Visit>
void WalkBroadphaseRay(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& directionInverse,
                       const unsigned int signs[3], Reach&& reach, Visit&& visit,
                       std::vector<const btDbvtNode*>& stack) {
  for (const btDbvt& tree : broadphase.m_sets) WalkTreeRay(tree, from, directionInverse, signs, reach, visit, stack);
}

}  // namespace engine::detail
