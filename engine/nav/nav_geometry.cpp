/*
 * Turns the scene's colliders into one list of world-space triangles, and its carves into flat
 * outlines with a height range. GatherNavGeometry walks the world and picks a helper by collider
 * type; the helpers append to the same NavGeometry, offsetting their indices by the vertices
 * already there. Vertices go in through AddVertex, which keeps the bounds in step, and each
 * triangle adds one walkableSource entry, so the two lists stay parallel.
 */
#include "engine/nav/nav_geometry.hpp"

#include <algorithm>

#include "engine/nav/nav_mesh_carve.hpp"
#include "engine/nav/nav_mesh_walkable.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"

namespace engine::detail {

namespace {

void AddVertex(NavGeometry& g, Vector3 p) {
  g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z});
  for (int i = 0; i < 3; ++i) {
    g.bmin[i] = std::min(g.bmin[i], p[i]);
    g.bmax[i] = std::max(g.bmax[i], p[i]);
  }
}

/// A box given by its centre and half size in the object's local frame.
void AddBox(NavGeometry& g, const Transform& t, Vector3 centre, Vector3 half, bool walkable) {
  int base = static_cast<int>(g.vertices.size() / 3);
  // The bits of i pick the sides: 1 is +x, 2 is +y, 4 is +z, so corner 5 lies at +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    AddVertex(g, t.TransformPoint(centre + corner));
  }
  // Two triangles per side in that corner numbering; the first pair is the -z side.
  static const int faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                   {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
  for (const auto& f : faces) {
    for (int k = 0; k < 3; ++k) g.triangles.push_back(base + f[k]);
    g.walkableSource.push_back(walkable ? 1 : 0);
  }
}

void AddMesh(NavGeometry& g, const Transform& t, const MeshCollider& m, bool walkable) {
  int base = static_cast<int>(g.vertices.size() / 3);
  for (Vector3 v : m.vertices()) AddVertex(g, t.TransformPoint(v));
  const auto& tris = m.triangles();
  int n = static_cast<int>(m.vertices().size());
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    // Dropped before anything is pushed, so a bad triangle leaves neither indices nor a walkable
    // entry behind.
    if (tris[i] >= n || tris[i + 1] >= n || tris[i + 2] >= n) continue;
    for (int k = 0; k < 3; ++k) g.triangles.push_back(base + tris[i + k]);
    g.walkableSource.push_back(walkable ? 1 : 0);
  }
}

/// The outline from above of a carve's box: the convex hull of its eight corners' (x, z), so a box
/// turned any way is taken whole.
CarveVolume CarveOf(const NavMeshCarve& carve) {
  const Transform& t = carve.transform();
  Vector3 half = carve.size * 0.5f;
  std::vector<Vector2> points;
  CarveVolume v;
  v.bottom = 1e30f;
  v.top = -1e30f;
  for (int i = 0; i < 8; ++i) {
    Vector3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    Vector3 p = t.TransformPoint(carve.center + corner);
    points.push_back({p.x, p.z});
    v.bottom = std::min(v.bottom, p.y);
    v.top = std::max(v.top, p.y);
  }
  // Monotone chain.
  std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Positive for a left turn. The loops drop the middle point at zero or less, which removes inner
  // points, points on a line and duplicates: an upright box gives each corner twice, and its 8
  // points become 4.
  auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vector2> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The way back along the other side; lower keeps it from removing points of the first half.
  for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  // The walk ends on the point it began with, which is left off.
  hull.resize(k > 0 ? k - 1 : 0);
  for (Vector2 p : hull) v.outline.insert(v.outline.end(), {p.x, 0.0f, p.y});
  return v;
}

}  // namespace

NavGeometry GatherNavGeometry(const World& world) {
  NavGeometry g;
  for (Collider* c : world.FindObjectsOfType<Collider>()) {
    // Colliders under a Rigidbody can move, so they are no part of the static ground.
    if (!c->enabled() || c->isTrigger() || c->GetComponentInParent<Rigidbody>()) continue;
    const Transform& t = c->transform();
    bool walkable = c->GetComponentInParent<NavMeshWalkable>() != nullptr;
    g.anyWalkable = g.anyWalkable || walkable;
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      AddBox(g, t, c->center(), box->size() * 0.5f, walkable);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
      float r = sphere->radius();
      AddBox(g, t, c->center(), {r, r, r}, walkable);
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
      Vector3 half(cap->radius(), cap->radius(), cap->radius());
      // The long axis gets half the height but at least the radius: with radius 0.5, height 2
      // gives 1 and height 0.6 gives 0.5.
      half[std::clamp(cap->direction(), 0, 2)] = std::max(cap->radius(), cap->height() * 0.5f);
      AddBox(g, t, c->center(), half, walkable);
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
      AddMesh(g, t, *mesh, walkable);
    }
  }
  for (NavMeshCarve* carve : world.FindObjectsOfType<NavMeshCarve>()) {
    if (!carve->enabled()) continue;
    CarveVolume v = CarveOf(*carve);
    // Nine floats are three corners. A box with no width seen from above leaves fewer and encloses
    // no ground.
    if (v.outline.size() >= 9) g.carves.push_back(std::move(v));
  }
  return g;
}

}  // namespace engine::detail
