/*
 * Splits a scaled triangle mesh into convex pieces by cutting it with planes halfway between seed
 * points. CutIntoCells turns the mesh into a list of flat polygons, scatters seeds inside it, then
 * for each seed clips a fresh copy of the solid against the plane towards every other seed. Each
 * clip trims the polygons and closes the opening with a cap; what is left is recentred and
 * triangulated into a cell. All of this depends on faces pointing outward and the solid being
 * convex. There is no shared state: the random generator lives for one call.
 */
#include "engine/render/fracture_cells.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

namespace engine {

namespace {

// Points closer than this to a cutting plane count as on it.
constexpr float kOnPlane = 1e-5f;
// Candidates tried for each seed: the one farthest from the seeds so far is kept.
constexpr int kSeedCandidates = 8;
// Cut faces repeat their texture once per this many metres.
constexpr float kCutTextureSize = 1.0f;

// Carries the shading normal and texture coordinates along with the position, so a cut through an
// outer face can interpolate them.
struct Corner {
  Vector3 p, n;
  Vector2 uv;
};

// A convex polygon, at first a triangle, which gains or loses corners as it is clipped. The flat
// normal is kept apart from the corners' normals because those may be smoothed and cannot tell
// which side is outside.
struct Face {
  std::vector<Corner> corners;
  Vector3 normal;  // outward, flat
};

using Solid = std::vector<Face>;

Corner Mix(const Corner& a, const Corner& b, float t) {
  return {Vector3::LerpUnclamped(a.p, b.p, t), Vector3::LerpUnclamped(a.n, b.n, t).normalized(),
          Vector2{a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t}};
}

/// Normals of a scaled surface: the inverse scale, then unit length.
Vector3 ScaleNormal(Vector3 n, Vector3 scale) {
  // An axis scaled to zero contributes nothing to the normal instead of dividing by zero.
  auto inv = [](float s) { return std::fabs(s) < 1e-8f ? 0.0f : 1.0f / s; };
  return Vector3{n.x * inv(scale.x), n.y * inv(scale.y), n.z * inv(scale.z)}.normalized();
}

Solid SolidOf(const Mesh& mesh, Vector3 scale) {
  Solid solid;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Face f;
    for (int k = 0; k < 3; ++k) {
      const MeshVertex& v = mesh.vertices[mesh.indices[i + k]];
      f.corners.push_back({Vector3::Scale(v.position, scale), ScaleNormal(v.normal, scale), v.uv});
    }
    // The cross product points outward only if the scaled winding does, which is why CutIntoCells
    // turns away non-positive volumes first.
    Vector3 n = Vector3::Cross(f.corners[1].p - f.corners[0].p, f.corners[2].p - f.corners[0].p);
    float length = n.magnitude();
    if (length < 1e-8f) continue;  // a sliver (the poles of a sphere): no area to keep, no direction to trust
    f.normal = n / length;
    solid.push_back(std::move(f));
  }
  return solid;
}

// True only for points behind every face plane by more than kOnPlane, so seeds never sit on the
// surface. This test holds for convex solids only.
bool Inside(const Solid& solid, Vector3 p) {
  for (const Face& f : solid)
    if (Vector3::Dot(f.normal, p - f.corners[0].p) > -kOnPlane) return false;
  return true;
}

/// The cut face where `points` (all on the plane) bound the solid's cross-section.
std::optional<Face> CapFace(std::vector<Vector3> points, Vector3 normal) {
  std::vector<Vector3> unique;
  for (Vector3 p : points) {
    bool seen = false;
    // Neighbouring faces each report the crossing on their shared edge, so points arrive in
    // duplicate. The limit works out as ten times kOnPlane, 1e-4 in distance.
    for (Vector3 q : unique) seen = seen || (p - q).sqrMagnitude() < kOnPlane * kOnPlane * 100;
    if (!seen) unique.push_back(p);
  }
  // The plane missed the solid or touched it at a point or edge, so there is nothing to close.
  if (unique.size() < 3) return std::nullopt;
  Vector3 mid{};
  for (Vector3 p : unique) mid += p;
  mid /= static_cast<float>(unique.size());
  // Two axes spanning the plane. The reference switches from up to right for nearly vertical
  // normals, where the cross product with up would shrink to nothing.
  Vector3 u = Vector3::Cross(std::fabs(normal.y) < 0.9f ? Vector3::up() : Vector3::right(), normal).normalized();
  Vector3 v = Vector3::Cross(normal, u);
  // Sorting by angle around the average point puts the corners in outline order; this works
  // because the cross-section of a convex solid is convex.
  std::sort(unique.begin(), unique.end(), [&](Vector3 a, Vector3 b) {
    return std::atan2(Vector3::Dot(a - mid, v), Vector3::Dot(a - mid, u)) <
           std::atan2(Vector3::Dot(b - mid, v), Vector3::Dot(b - mid, u));
  });
  Face cap;
  cap.normal = normal;
  for (Vector3 p : unique)
    cap.corners.push_back({p, normal, {Vector3::Dot(p, u) / kCutTextureSize, Vector3::Dot(p, v) / kCutTextureSize}});
  return cap;
}

/// Keeps the part of the solid where dot(normal, p) <= offset, closing it with a cut face.
void Clip(Solid& solid, Vector3 normal, float offset) {
  std::vector<Vector3> onPlane;
  Solid kept;
  for (Face& f : solid) {
    std::vector<Corner> out;
    size_t k = f.corners.size();
    for (size_t i = 0; i < k; ++i) {
      const Corner& a = f.corners[i];
      const Corner& b = f.corners[(i + 1) % k];
      // Signed distances from the plane: negative is the side that is kept.
      float da = Vector3::Dot(normal, a.p) - offset, db = Vector3::Dot(normal, b.p) - offset;
      if (da <= kOnPlane) out.push_back(a);
      if (std::fabs(da) <= kOnPlane) onPlane.push_back(a.p);
      // Only edges with both ends clearly off the plane are split; an end lying on it was already
      // recorded above. With da = -1 and db = 3 the fraction is -1 / -4 = 0.25, a quarter of the
      // way from a to b.
      if ((da < -kOnPlane && db > kOnPlane) || (da > kOnPlane && db < -kOnPlane)) {
        Corner x = Mix(a, b, da / (da - db));
        out.push_back(x);
        onPlane.push_back(x.p);
      }
    }
    // The face lies beyond the plane or only touches it, so no polygon remains.
    if (out.size() < 3) continue;
    f.corners = std::move(out);
    kept.push_back(std::move(f));
  }
  if (auto cap = CapFace(std::move(onPlane), normal)) kept.push_back(std::move(*cap));
  solid = std::move(kept);
}

/// Seeds spread through the solid: each the best of a few random points, the one farthest from the
/// seeds chosen before it.
std::vector<Vector3> Seeds(const Solid& solid, Vector3 lo, Vector3 hi, int count, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // Draws points in the bounding box until one falls inside the solid, giving up after 64 tries so
  // that a very thin solid cannot stall the loop.
  auto draw = [&]() -> std::optional<Vector3> {
    for (int attempt = 0; attempt < 64; ++attempt) {
      Vector3 p{lo.x + (hi.x - lo.x) * unit(random), lo.y + (hi.y - lo.y) * unit(random),
                lo.z + (hi.z - lo.z) * unit(random)};
      if (Inside(solid, p)) return p;
    }
    return std::nullopt;
  };
  std::vector<Vector3> seeds;
  for (int i = 0; i < count; ++i) {
    std::optional<Vector3> best;
    float bestGap = -1;
    // The first seed has no others to keep away from, so one candidate is enough.
    for (int c = 0; c < (seeds.empty() ? 1 : kSeedCandidates); ++c) {
      auto p = draw();
      if (!p) continue;
      float gap = std::numeric_limits<float>::max();
      for (Vector3 s : seeds) gap = std::min(gap, (*p - s).sqrMagnitude());
      if (gap > bestGap) {
        bestGap = gap;
        best = p;
      }
    }
    // The gap is squared, so 1e-8 means 1e-4 apart. CutIntoCells divides by the distance between
    // seeds and relies on this. A seed without a usable point is dropped, leaving fewer cells.
    if (best && bestGap > 1e-8f) seeds.push_back(*best);  // never two seeds at one point
  }
  return seeds;
}

/// The triangles of a face, wound so that the renderer sees them from outside.
void AddFace(Mesh& mesh, const Face& f, Vector3 centre) {
  // Each face gets its own vertices, so cut edges stay sharp and normals are not shared across
  // them.
  uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (const Corner& c : f.corners) mesh.vertices.push_back({c.p - centre, c.n, c.uv});
  // A fan from corner 0, valid because faces are convex: five corners give triangles 0-1-2, 0-2-3
  // and 0-3-4.
  for (size_t i = 1; i + 1 < f.corners.size(); ++i) {
    Vector3 a = f.corners[0].p, b = f.corners[i].p, c = f.corners[i + 1].p;
    bool outward = Vector3::Dot(Vector3::Cross(b - a, c - a), f.normal) >= 0;
    uint32_t j = base + static_cast<uint32_t>(i);
    if (outward) mesh.indices.insert(mesh.indices.end(), {base, j, j + 1});
    else mesh.indices.insert(mesh.indices.end(), {base, j + 1, j});
  }
}

std::optional<FractureCell> CellOf(const Solid& solid) {
  std::vector<Vector3> corners;
  for (const Face& f : solid)
    for (const Corner& c : f.corners) {
      bool seen = false;
      for (Vector3 q : corners) seen = seen || (c.p - q).sqrMagnitude() < 1e-10f;
      if (!seen) corners.push_back(c.p);
    }
  // Fewer than four distinct corners cannot enclose a volume.
  if (corners.size() < 4) return std::nullopt;
  FractureCell cell;
  for (Vector3 p : corners) cell.centre += p;
  // The average of the distinct corners, not the centre of mass. It must be known before AddFace,
  // which stores positions relative to it.
  cell.centre /= static_cast<float>(corners.size());
  for (const Face& f : solid) AddFace(cell.mesh, f, cell.centre);
  for (Vector3 p : corners) cell.corners.push_back(p - cell.centre);
  cell.volume = EnclosedVolume(cell.mesh);
  if (cell.volume <= 1e-9f) return std::nullopt;
  cell.mesh.RecalculateBounds();
  return cell;
}

}  // namespace

// Adds up signed tetrahedra from the origin to each triangle; each triple product is six times a
// volume. For a closed mesh the origin may lie anywhere. A unit cube centred on it has 12
// triangles of 0.5 each: 6 / 6 = 1.
float EnclosedVolume(const Mesh& mesh, Vector3 scale) {
  double six = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vector3 a = Vector3::Scale(mesh.vertices[mesh.indices[i]].position, scale);
    Vector3 b = Vector3::Scale(mesh.vertices[mesh.indices[i + 1]].position, scale);
    Vector3 c = Vector3::Scale(mesh.vertices[mesh.indices[i + 2]].position, scale);
    six += Vector3::Dot(a, Vector3::Cross(b, c));
  }
  return static_cast<float>(six / 6.0);
}

std::vector<FractureCell> CutIntoCells(const Mesh& source, Vector3 scale, int count, uint32_t seed) {
  std::vector<FractureCell> cells;
  // Also stops inward-wound results, such as a mesh mirrored by a scale of (-1, 1, 1).
  if (EnclosedVolume(source, scale) <= 0) return cells;
  Solid whole = SolidOf(source, scale);
  Vector3 lo = Vector3::Scale(source.boundsMin, scale), hi = Vector3::Scale(source.boundsMax, scale);
  // Scaling two axes by -1 keeps the volume positive but swaps those bounds, so they are put back
  // in order.
  Vector3 a = Vector3::Min(lo, hi), b = Vector3::Max(lo, hi);
  // A count of zero or less still gives one seed, and with it the whole solid as a single piece.
  std::vector<Vector3> seeds = Seeds(whole, a, b, std::max(1, count), seed);
  for (size_t i = 0; i < seeds.size(); ++i) {
    Solid cell = whole;
    for (size_t j = 0; j < seeds.size() && !cell.empty(); ++j) {
      if (j == i) continue;
      Vector3 normal = (seeds[j] - seeds[i]) / Vector3::Distance(seeds[j], seeds[i]);
      // The plane passes through the midpoint: seeds at x = 0 and x = 2 give normal +x and offset
      // 1, so the first keeps x <= 1.
      Clip(cell, normal, Vector3::Dot(normal, (seeds[i] + seeds[j]) * 0.5f));
    }
    if (auto piece = CellOf(cell)) cells.push_back(std::move(*piece));
  }
  return cells;
}

}  // namespace engine
