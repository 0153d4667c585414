#pragma once
// Navigation on Recast/Detour: World::service<NavigationWorld>() creates it. The navigation mesh is
// baked from the scene's static colliders (ground marked with NavMeshWalkable, everything else an
// obstacle) the first time it is needed after a scene load; agents (NavMeshAgent) move through a
// DetourCrowd once per frame, just before rendering, and write their own transforms.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/world.hpp"

namespace engine {

class NavMeshAgent;
namespace detail {
struct NavData;
}

struct NavMeshBuildSettings {
  float cellSize = 0.2f;       // metres, horizontal voxel size
  float cellHeight = 0.1f;     // metres
  float agentRadius = 0.5f;    // metres the mesh keeps from walls
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;  // step height
  float agentMaxSlope = 45.0f; // degrees
  int maxAgents = 128;
};

class NavigationWorld : public WorldService {
 public:
  explicit NavigationWorld(World& world);
  ~NavigationWorld() override;

  void BeforeRender() override;
  void SceneUnloading(Scene&) override;

  NavMeshBuildSettings settings;
  /// Bakes now from the loaded scenes; false (with an error line) when there is nothing walkable.
  bool Bake();
  /// Bakes unless a current mesh exists.
  bool EnsureBaked();
  bool isBaked() const;
  /// Wall-clock duration of the last bake.
  double lastBakeMilliseconds() const;
  /// Forgets the mesh; the next use bakes again (call after moving static geometry).
  void Invalidate();

  /// Nearest point on the mesh within maxDistance of `position`.
  std::optional<Vector3> SamplePosition(Vector3 position, float maxDistance);
  /// Corners of the shortest path over the mesh; empty when there is none.
  std::vector<Vector3> CalculatePath(Vector3 from, Vector3 to);
  /// Moves the crowd by dt and writes the agents' transforms (BeforeRender does this every frame).
  void UpdateAgents(float dt);

  /// Appends the navigation mesh's polygon edges.
  void CollectDebugLines(std::vector<DebugLine>& out) const;

  // ---- Engine internals, for NavMeshAgent ----
  detail::NavData& data() { return *data_; }
  void AddAgent(NavMeshAgent& a);
  void RemoveAgent(NavMeshAgent& a);
  void MarkGeometryChanged() { Invalidate(); }

 private:
  World& world_;
  std::unique_ptr<detail::NavData> data_;
};

}  // namespace engine
