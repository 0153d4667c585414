#pragma once
// Navigation on Recast/Detour: World::service<NavigationWorld>() creates it. The navigation mesh is
// baked from the scene's static colliders (ground marked with NavMeshWalkable, everything else an
// obstacle): when a scene has loaded, the bake starts on a worker thread from the geometry as the
// load left it, and the first use of the mesh waits for it. After a change of walkable ground the
// next use gathers the geometry again and waits for a fresh bake. Agents (NavMeshAgent) move through
// a DetourCrowd once per frame, just before rendering, and write their own transforms.

#include <future>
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
struct NavGeometry;
struct BakeResult;
}

struct NavMeshBuildSettings {
  float cellSize = 0.2f;       // metres, horizontal voxel size
  float cellHeight = 0.1f;     // metres
  float agentRadius = 0.5f;    // metres the mesh keeps from walls
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;  // step height
  float agentMaxSlope = 45.0f; // degrees
  int maxAgents = 128;
  /// Largest grid (cells across × cells deep) a bake takes; geometry that needs more is refused with
  /// one error line. Two million cells are 280 m square at 0.2 m.
  long maxCells = 2'000'000;
};

class NavigationWorld : public WorldService {
 public:
  explicit NavigationWorld(World& world);
  ~NavigationWorld() override;

  void BeforeRender() override;
  void SceneUnloading(Scene&) override;
  void SceneLoaded(Scene&) override;

  NavMeshBuildSettings settings;
  /// Bakes now from the loaded scenes (on a worker, waiting for it); false with an error line when
  /// there is nothing walkable or the geometry is beyond what a bake takes.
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

  /// The outlines seen from above (convex, corners in turn, y unused) of the NavMeshCarve boxes the
  /// current mesh leaves out, baking first when there is no mesh: what agents' paths go round, for
  /// steering that must keep off the same floor.
  const std::vector<std::vector<Vector3>>& CarvedOutlines();

  /// Appends the navigation mesh's polygon edges.
  void CollectDebugLines(std::vector<DebugLine>& out) const;

  // ---- Engine internals, for NavMeshAgent ----
  detail::NavData& data() { return *data_; }
  void AddAgent(NavMeshAgent& a);
  void RemoveAgent(NavMeshAgent& a);
  void MarkGeometryChanged() { Invalidate(); }

 private:
  /// Starts baking gathered geometry on a worker thread.
  void StartBake(detail::NavGeometry geometry);
  /// Waits for the started bake and puts its mesh in place.
  bool FinishBake();

  World& world_;
  std::unique_ptr<detail::NavData> data_;
  std::future<std::unique_ptr<detail::BakeResult>> pending_;
  // The carves of the geometry last gathered for a bake.
  std::vector<std::vector<Vector3>> carvedOutlines_;
};

}  // namespace engine
