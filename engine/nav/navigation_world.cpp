/*
 * Holds one navigation mesh and answers queries against it. Geometry is gathered on the calling
 * thread, baked into a separate result behind pending_, and exchanged into data_ by FinishBake, so
 * a running bake does not touch the mesh in use. EnsureBaked picks the next step from three
 * things: data_->baked, pending_ and data_->failed; Invalidate resets them all. Agents are listed
 * by raw pointer, and their crowd indices are reset whenever the mesh goes, because an index means
 * nothing to another crowd.
 */
#include "engine/nav/navigation_world.hpp"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/nav/nav_bake.hpp"
#include "engine/nav/nav_data.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

namespace {

// Half sizes of the box CalculatePath searches round each end: a point may lie up to 2 from the
// mesh along x or z and 4 along y and still snap to it.
const float kSearchExtents[3] = {2.0f, 4.0f, 2.0f};

// A browser build without threads cannot start one (std::async would throw); there the bake runs when
// its result is first asked for, on the main thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kBakeLaunch = std::launch::deferred;
#else
constexpr std::launch kBakeLaunch = std::launch::async;
#endif

Vector3 FromArray(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

NavigationWorld::NavigationWorld(World& world) : world_(world), data_(std::make_unique<detail::NavData>()) {}
NavigationWorld::~NavigationWorld() {
  pending_ = {};  // waits for a bake that is running; one that never started is dropped
  for (NavMeshAgent* a : data_->agents) {
    a->crowdIndex = -1;
    a->registered_ = false;
  }
}

// After a failed bake this keeps returning false without gathering again, so queries made every
// frame stay cheap; Invalidate or a direct Bake gives it another try.
bool NavigationWorld::EnsureBaked() {
  if (data_->baked) return true;
  if (pending_.valid()) return FinishBake();
  if (data_->failed) return false;
  return Bake();
}

bool NavigationWorld::Bake() {
  StartBake(detail::GatherNavGeometry(world_));
  return FinishBake();
}

void NavigationWorld::StartBake(detail::NavGeometry gathered) {
  // Dropping a std::async future waits for its running task, so two bakes do not overlap.
  pending_ = {};
  carvedOutlines_.clear();
  for (const detail::CarveVolume& carve : gathered.carves) {
    std::vector<Vector3>& outline = carvedOutlines_.emplace_back();
    // The outline is a flat run of x, y, z: 12 floats give corners at i = 0, 3, 6 and 9.
    for (size_t i = 0; i + 2 < carve.outline.size(); i += 3) outline.push_back({carve.outline[i], 0, carve.outline[i + 2]});
  }
  auto geometry = std::make_shared<detail::NavGeometry>(std::move(gathered));
  // The settings are copied here, so changing them during a bake affects only the next one.
  pending_ = std::async(kBakeLaunch, [geometry, s = settings] {
    return std::make_unique<detail::BakeResult>(detail::BakeMesh(*geometry, s));
  });
}

bool NavigationWorld::FinishBake() {
  // Blocks until the worker ends, or runs a deferred bake right here. It also empties pending_, so
  // each StartBake allows one FinishBake.
  std::unique_ptr<detail::BakeResult> result = pending_.get();
  detail::NavData& d = *data_;
  for (NavMeshAgent* a : d.agents) {
    a->crowdIndex = -1;
    a->placementTried_ = false;
  }
  d.Clear();
  d.baked = false;
  if (!result->error.empty()) {
    // Only the first failure in a row is logged.
    if (!d.failed) Log::Error(result->error);
    d.failed = true;
    return false;
  }
  detail::NavData& built = *result->parts;
  std::swap(d.mesh, built.mesh);
  std::swap(d.query, built.query);
  std::swap(d.crowd, built.crowd);
  std::swap(d.polyMesh, built.polyMesh);
  d.bakeMilliseconds = built.bakeMilliseconds;
  // The filter is not part of the exchange, so it is set up here: queries visit only polygons
  // carrying the walk flag.
  d.filter.setIncludeFlags(detail::kWalkFlag);
  d.filter.setExcludeFlags(0);
  d.baked = true;
  d.failed = false;
  return true;
}

void NavigationWorld::SceneLoaded(Scene&) {
  // Start on the new level's mesh while its first frame gets going; its first use waits for it.
  if (data_->baked || pending_.valid()) return;
  // Gathering reads the live scene, so it happens before the worker starts. Without walkable
  // ground no bake begins and failed stays unset.
  detail::NavGeometry geometry = detail::GatherNavGeometry(world_);
  if (geometry.anyWalkable) StartBake(std::move(geometry));
}
const std::vector<std::vector<Vector3>>& NavigationWorld::CarvedOutlines() {
  // StartBake fills the outlines before the outcome is known, so those of a failed bake are
  // dropped.
  if (!EnsureBaked()) carvedOutlines_.clear();
  return carvedOutlines_;
}

bool NavigationWorld::isBaked() const { return data_->baked; }
double NavigationWorld::lastBakeMilliseconds() const { return data_->bakeMilliseconds; }

void NavigationWorld::Invalidate() {
  pending_ = {};  // a bake of geometry that has changed is of no use (a running one is waited for)
  for (NavMeshAgent* a : data_->agents) {
    a->crowdIndex = -1;
    a->onMesh_ = false;
    a->placementTried_ = false;
  }
  data_->Clear();
  data_->baked = false;
  data_->failed = false;
}

void NavigationWorld::SceneUnloading(Scene&) { Invalidate(); }
void NavigationWorld::BeforeRender() { UpdateAgents(Time::deltaTime); }

std::optional<Vector3> NavigationWorld::SamplePosition(Vector3 position, float maxDistance) {
  if (!EnsureBaked()) return std::nullopt;
  float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  const float p[3] = {position.x, position.y, position.z};
  if (dtStatusFailed(data_->query->findNearestPoly(p, ext, &data_->filter, &ref, nearest)) || !ref) return std::nullopt;
  Vector3 n = FromArray(nearest);
  // The search box is a cube whose corners reach beyond maxDistance: with 1, a point 0.9 away on
  // each axis is inside the box but about 1.56 off, and is refused.
  if (Vector3::Distance(n, position) > maxDistance) return std::nullopt;
  return n;
}

std::vector<Vector3> NavigationWorld::CalculatePath(Vector3 from, Vector3 to) {
  std::vector<Vector3> out;
  if (!EnsureBaked()) return out;
  detail::NavData& d = *data_;
  const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  dtPolyRef start = 0, end = 0;
  float sa[3], sb[3];
  d.query->findNearestPoly(a, kSearchExtents, &d.filter, &start, sa);
  d.query->findNearestPoly(b, kSearchExtents, &d.filter, &end, sb);
  // A reference still 0 means no polygon lay near that end.
  if (!start || !end) return out;
  dtPolyRef polys[256];
  int npolys = 0;
  d.query->findPath(start, end, sa, sb, &d.filter, polys, &npolys, 256);
  if (npolys == 0) return out;
  float straight[256 * 3];
  int n = 0;
  // Turns the corridor of polygons into corner points; both buffers stop at 256 entries.
  d.query->findStraightPath(sa, sb, polys, npolys, straight, nullptr, nullptr, &n, 256);
  for (int i = 0; i < n; ++i) out.push_back(FromArray(&straight[3 * i]));
  return out;
}

void NavigationWorld::AddAgent(NavMeshAgent& a) {
  if (a.registered_) return;
  a.registered_ = true;
  a.crowdIndex = -1;
  data_->agents.push_back(&a);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& a) {
  if (!a.registered_) return;
  // The index is valid only while its crowd exists; Invalidate and FinishBake set it to -1.
  if (a.crowdIndex >= 0 && data_->crowd) data_->crowd->removeAgent(a.crowdIndex);
  a.crowdIndex = -1;
  a.registered_ = false;
  a.onMesh_ = false;
  auto& v = data_->agents;
  v.erase(std::remove(v.begin(), v.end(), &a), v.end());
}

}  // namespace engine

namespace engine {

void NavigationWorld::CollectDebugLines(std::vector<DebugLine>& out) const {
  const rcPolyMesh* pm = data_->polyMesh;
  if (!data_->baked || !pm) return;
  const Color edge(0.1f, 0.6f, 1.0f, 1.0f);
  auto vertex = [pm](int i) {
    const unsigned short* v = &pm->verts[3 * i];
    // Vertices are whole cells counted from bmin: with cs 0.2, an x of 10 is 2.0 along. The extra
    // 1 lifts the lines one cell height above the stored level.
    return Vector3(pm->bmin[0] + v[0] * pm->cs, pm->bmin[1] + (v[1] + 1) * pm->ch, pm->bmin[2] + v[2] * pm->cs);
  };
  for (int p = 0; p < pm->npolys; ++p) {
    // Each polygon takes 2 * nvp entries, its vertices first and its neighbours after them, so
    // with nvp 6 polygon 2 starts at 24.
    const unsigned short* poly = &pm->polys[p * 2 * pm->nvp];
    for (int j = 0; j < pm->nvp && poly[j] != RC_MESH_NULL_IDX; ++j) {
      // Closes the loop: a triangle with nvp 6 finds the null index at 3, so corner 2 joins back
      // to 0.
      int next = (j + 1 < pm->nvp && poly[j + 1] != RC_MESH_NULL_IDX) ? j + 1 : 0;
      out.push_back(DebugLine{vertex(poly[j]), vertex(poly[next]), edge});
    }
  }
}

}  // namespace engine
