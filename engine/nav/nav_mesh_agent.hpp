#pragma once
// An agent on the navigation mesh, moved by the crowd once per frame. Speeds in metres per second,
// acceleration in m/s², angular speed in degrees per second. A transform write moves the agent
// there (it leaves the mesh if the point is not on it).

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class NavigationWorld;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  /// Whether the agent writes its transform's position and its heading.
  bool updatePosition = true;
  bool updateRotation = true;

  /// Plans a path to the nearest reachable point of the mesh; false when the agent is off the mesh
  /// or the destination is nowhere near it.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  /// End of the planned path (the destination, or the nearest reachable point to it).
  Vector3 pathEndPosition() const { return pathEnd_; }
  bool hasPath() const { return hasPath_; }
  /// Along the path from the agent to its end; infinity without a path.
  float remainingDistance() const { return hasPath_ ? remaining_ : Mathf::Infinity; }
  bool isOnNavMesh() const { return onMesh_; }
  bool isStopped() const { return stopped_; }
  void SetIsStopped(bool stop);
  void ResetPath();
  /// Places the agent at the nearest mesh point; false (and off the mesh) when there is none.
  bool Warp(Vector3 position);
  Vector3 velocity() const { return velocity_; }
  /// The simulated position (equals the transform's while updatePosition is on).
  Vector3 nextPosition() const { return position_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- Engine internals, for NavigationWorld ----
  int crowdIndex = -1;
  Vector3 writtenPosition_{};
  bool written_ = false;

 private:
  friend class NavigationWorld;
  Vector3 destination_{};
  Vector3 pathEnd_{};
  Vector3 position_{};
  Vector3 velocity_{};
  float remaining_ = Mathf::Infinity;
  Vector3 lastPlacementTry_{};
  bool placementTried_ = false;
  bool hasPath_ = false;
  bool onMesh_ = false;
  bool stopped_ = false;
  bool wantsPath_ = false;
  bool registered_ = false;
};

}  // namespace engine
