// The Recast pipeline: rasterise the static geometry, keep the walkable surfaces the agents fit on,
// and turn them into a Detour navigation mesh with a query object and a crowd. Touches nothing but
// its arguments, so it runs on a worker thread.

#include <DetourNavMeshBuilder.h>

#include <chrono>
#include <fmt/format.h>
#include <cmath>
#include <memory>

#include "engine/nav/nav_bake.hpp"

namespace engine::detail {

namespace {

// Recast's working objects, freed on every way out of BakeMesh. The polygon mesh is not among
// them, because it lives on in NavData.
struct HeightfieldSet {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~HeightfieldSet() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMeshDetail(detail);
  }
};

/// Walkable where the surface comes from ground marked walkable and is no steeper than the limit.
std::vector<unsigned char> TriangleAreas(const NavGeometry& g, float maxSlopeDegrees) {
  // The upward part of a unit normal is the cosine of the slope, so the steepest angle becomes a
  // lower bound: a limit of 45 degrees gives about 0.707, and a face at 50 degrees, about 0.643,
  // fails it.
  const float minUp = std::cos(maxSlopeDegrees * Mathf::Deg2Rad);
  // Triangles left at RC_NULL_AREA are still rasterised by BakeMesh: they offer no ground to walk
  // on, but they do block the way.
  std::vector<unsigned char> areas(g.walkableSource.size(), RC_NULL_AREA);
  for (size_t t = 0; t < areas.size(); ++t) {
    if (!g.walkableSource[t]) continue;
    const float* a = &g.vertices[3 * static_cast<size_t>(g.triangles[3 * t])];
    const float* b = &g.vertices[3 * static_cast<size_t>(g.triangles[3 * t + 1])];
    const float* c = &g.vertices[3 * static_cast<size_t>(g.triangles[3 * t + 2])];
    Vector3 e0(b[0] - a[0], b[1] - a[1], b[2] - a[2]), e1(c[0] - a[0], c[1] - a[1], c[2] - a[2]);
    Vector3 n = Vector3::Cross(e0, e1);
    // Twice the triangle's area. A triangle with next to none has no usable normal and stays
    // unwalkable.
    float len = n.magnitude();
    // Either winding: the side facing up is the one that counts.
    if (len > 1e-12f && std::fabs(n.y) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

}  // namespace

BakeResult BakeMesh(const NavGeometry& g, const NavMeshBuildSettings& s) {
  auto started = std::chrono::steady_clock::now();
  BakeResult out;
  // Made before the first check, so parts is never null, even in a result that carries an error.
  out.parts = std::make_unique<NavData>();
  NavData& d = *out.parts;
  if (!g.anyWalkable || g.triangles.empty()) {
    out.error = "Navigation: no walkable static geometry to bake a mesh from";
    return out;
  }
  // The grid is sized from the geometry's bounds: refuse one no bake can finish before it is allocated.
  double width = (static_cast<double>(g.bmax[0]) - g.bmin[0]) / s.cellSize;
  double depth = (static_cast<double>(g.bmax[2]) - g.bmin[2]) / s.cellSize;
  // Counted in doubles, where a huge scene cannot overflow. The finite test is needed because NaN
  // would pass the comparison. For example, 100 m by 50 m in cells of 0.2 m is 501 * 251 = 125751
  // cells.
  if (!std::isfinite(width) || !std::isfinite(depth) || (width + 1) * (depth + 1) > static_cast<double>(s.maxCells)) {
    out.error = fmt::format(
        "Navigation: the static geometry spans {:.4g} m by {:.4g} m, {:.3g} cells of {:g} m, more than the {} a bake "
        "takes; no navigation mesh",
        width * s.cellSize, depth * s.cellSize, (width + 1) * (depth + 1), s.cellSize, s.maxCells);
    return out;
  }
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast wants whole cells. Height and radius are rounded up and the climb down, so rounding
  // errs towards the agent fitting in fewer places: a radius of 0.5 with 0.3 m cells becomes 2
  // cells, a climb of 0.5 with 0.2 m cells also 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // 12 m expressed in cells, 48 of them at a cell size of 0.25.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // The region sizes are in cells, not square metres, so a finer grid keeps smaller islands: 64
  // cells are 16 square metres at 0.5 m a cell, but 4 at 0.25 m.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, g.bmin);
  rcVcopy(cfg.bmax, g.bmax);
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  HeightfieldSet hf;
  std::vector<unsigned char> areas = TriangleAreas(g, s.agentMaxSlope);
  const int nv = static_cast<int>(g.vertices.size() / 3), nt = static_cast<int>(g.triangles.size() / 3);
  bool ok = rcCreateHeightfield(&ctx, *hf.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
            rcRasterizeTriangles(&ctx, g.vertices.data(), nv, g.triangles.data(), areas.data(), nt, *hf.solid,
                                 cfg.walkableClimb);
  if (ok) {
    // The order counts. Low obstacles such as kerbs are first made walkable; then ledges and
    // places without headroom are taken away, which may include some of what the first filter
    // added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf.solid);
    d.polyMesh = rcAllocPolyMesh();
    ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.solid, *hf.compact);
    // Carved volumes go before the erosion, so agents keep their radius from them as from a wall.
    if (ok)
      for (const CarveVolume& v : g.carves)
        rcMarkConvexPolyArea(&ctx, v.outline.data(), static_cast<int>(v.outline.size() / 3), v.bottom, v.top,
                             RC_NULL_AREA, *hf.compact);
    // Eroding by the agent's radius lets paths be planned as if the agent were a point. Each later
    // step reads what the one before it built, so the chain stops at the first failure.
    ok = ok && rcErodeWalkableArea(&ctx, cfg.walkableRadius, *hf.compact) && rcBuildDistanceField(&ctx, *hf.compact) &&
         rcBuildRegions(&ctx, *hf.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
         rcBuildContours(&ctx, *hf.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *hf.contours) &&
         rcBuildPolyMesh(&ctx, *hf.contours, cfg.maxVertsPerPoly, *d.polyMesh) &&
         rcBuildPolyMeshDetail(&ctx, *d.polyMesh, *hf.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *hf.detail);
  }
  // The steps can all succeed and still leave nothing, as when the ground is too narrow for the
  // agent's radius.
  if (ok && d.polyMesh->npolys == 0) ok = false;
  unsigned char* navData = nullptr;
  int navDataSize = 0;
  if (ok) {
    // Detour's query filter goes by flags, and a polygon with none set is passed over by every
    // search.
    for (int i = 0; i < d.polyMesh->npolys; ++i)
      d.polyMesh->flags[i] = d.polyMesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    dtNavMeshCreateParams p{};
    p.verts = d.polyMesh->verts;
    p.vertCount = d.polyMesh->nverts;
    p.polys = d.polyMesh->polys;
    p.polyAreas = d.polyMesh->areas;
    p.polyFlags = d.polyMesh->flags;
    p.polyCount = d.polyMesh->npolys;
    p.nvp = d.polyMesh->nvp;
    p.detailMeshes = hf.detail->meshes;
    p.detailVerts = hf.detail->verts;
    p.detailVertsCount = hf.detail->nverts;
    p.detailTris = hf.detail->tris;
    p.detailTriCount = hf.detail->ntris;
    // These three are in metres, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, d.polyMesh->bmin);
    rcVcopy(p.bmax, d.polyMesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    ok = dtCreateNavMeshData(&p, &navData, &navDataSize);
  }
  if (ok) {
    d.mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh takes over navData once init succeeds and frees it along
    // with itself. After a failure the data still belongs to this function, hence the dtFree.
    ok = dtStatusSucceed(d.mesh->init(navData, navDataSize, DT_TILE_FREE_DATA));
    if (!ok) dtFree(navData);
  }
  if (ok) {
    // The query and the crowd both point into the mesh, so it must outlive them; NavData::Clear
    // frees them in that order.
    d.query = dtAllocNavMeshQuery();
    d.crowd = dtAllocCrowd();
    // The crowd's largest expected agent radius is set to twice the baked one, and maxAgents is a
    // fixed limit: once it is reached, addAgent fails and Warp returns false.
    ok = dtStatusSucceed(d.query->init(d.mesh, 2048)) && d.crowd->init(s.maxAgents, s.agentRadius * 2, d.mesh);
  }
  if (!ok) {
    out.error = "Navigation: the bake produced no usable mesh";
    // Frees whatever was built before the failure, so a result with an error holds no mesh, query
    // or crowd.
    d.Clear();
    return out;
  }
  d.bakeMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return out;
}

}  // namespace engine::detail
