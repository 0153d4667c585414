/*
 * Builds a grid of height spans from the floor colliders once, then answers ray and point queries
 * from it. The constructor gathers colliders and their ground areas, and SizeGridFor fixes the
 * origin, cell size and counts from those areas. Only then can AddBox and AddShape turn areas into
 * cells through CellsIn and merge spans into them. Last come the lowest bottom and highest top of
 * the filled cells, which Meets uses to shorten a ray before walking the grid.
 */
#include "game/match/Kamera_A_floor.hpp"

#include <cmath>
#include <limits>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

using engine::Vector3;

namespace {

// A scene with a vast floor gets a coarser grid rather than an unbounded one.
constexpr int64_t kMostCells = int64_t{1} << 21;

/// A box in the world: its centre, its axes and its half extents along them.
struct WorldBox {
  Vector3 centre;
  Vector3 axes[3];
  float half[3];
};

WorldBox Place(const engine::BoxCollider& box) {
  const engine::Transform& t = box.transform();
  const engine::Quaternion q = t.rotation();
  const Vector3 size = Vector3::Scale(box.size(), t.lossyScale());
  return {t.TransformPoint(box.center()),
          {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()},
          {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f}};
}

/// The heights at which the vertical line through (x, z) is inside the box; false where it misses.
bool VerticalSpan(const WorldBox& b, float x, float z, float& low, float& high) {
  // The span starts unbounded and the axes cut it down. For an upright box centred at height 2
  // with half height 1, the up axis gives a = -2 and s = 1, so the heights run from 1 to 3.
  low = -std::numeric_limits<float>::infinity();
  high = std::numeric_limits<float>::infinity();
  // The line's point at height 0, from the box's centre.
  const Vector3 offset{x - b.centre.x, -b.centre.y, z - b.centre.z};
  for (int j = 0; j < 3; ++j) {
    // Along axis j the line sits at a + y * s, which must stay within the half extent.
    const float a = Vector3::Dot(offset, b.axes[j]), s = b.axes[j].y;
    // This axis is level, so height cannot change the position along it: the line is between this
    // pair of faces at every height or misses the box. The test also keeps the division below away
    // from zero.
    if (std::fabs(s) < 1e-6f) {
      if (std::fabs(a) > b.half[j]) return false;
      continue;
    }
    float y0 = (-b.half[j] - a) / s, y1 = (b.half[j] - a) / s;
    if (y0 > y1) std::swap(y0, y1);
    low = std::max(low, y0);
    high = std::min(high, y1);
  }
  return low <= high;
}

/// Narrows [t0, t1] to where o + t d lies between min and max along one axis.
bool Clip(float o, float d, float min, float max, float& t0, float& t1) {
  if (std::fabs(d) < 1e-9f) return o >= min && o <= max;
  float a = (min - o) / d, b = (max - o) / d;
  if (a > b) std::swap(a, b);
  t0 = std::max(t0, a);
  t1 = std::min(t1, b);
  return t0 <= t1;
}

}  // namespace

CameraFloorMap::CameraFloorMap(engine::World& world, uint32_t layers) : layers_(layers) {
  std::vector<engine::Collider*> floors;
  std::vector<Area> areas;
  for (engine::Collider* c : world.FindObjectsOfType<engine::Collider>()) {
    if (!c->isActiveAndEnabled() || c->isTrigger() || !(layers_ & (1u << c->gameObject().layer))) continue;
    if (engine::Rigidbody* body = c->attachedRigidbody(); body && !body->isKinematic()) continue;
    Vector3 min, max;
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(c)) {
      const WorldBox b = Place(*box);
      Vector3 reach;
      // The absolute components of an axis times its half extent are its share of the reach. A
      // square box with half extents of 1, turned 45 degrees about the vertical, reaches about
      // 1.41 along x.
      for (int j = 0; j < 3; ++j)
        reach = reach + Vector3{std::fabs(b.axes[j].x), std::fabs(b.axes[j].y), std::fabs(b.axes[j].z)} * b.half[j];
      min = b.centre - reach;
      max = b.centre + reach;
    } else {
      c->GetBounds(min, max);
    }
    // Written as a negation so that NaN bounds, for which the comparisons are false, are dropped
    // too.
    if (!(min.x <= max.x && min.z <= max.z)) continue;
    floors.push_back(c);
    areas.push_back({min.x, min.z, max.x, max.z});
  }
  SizeGridFor(areas);
  if (cells_.empty()) return;
  for (engine::Collider* c : floors) {
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(c)) AddBox(*box);
    else AddShape(*c, world);
  }
  bool any = false;
  for (const Span& s : cells_) {
    if (!s.filled()) continue;
    lowest_ = any ? std::min(lowest_, s.bottom) : s.bottom;
    highest_ = any ? std::max(highest_, s.top) : s.top;
    any = true;
  }
  // With no filled cell the height limits were never set, so the grid is dropped and both queries
  // return false at once.
  if (!any) cells_.clear();
}

void CameraFloorMap::SizeGridFor(const std::vector<Area>& areas) {
  if (areas.empty()) return;
  Area all = areas.front();
  for (const Area& a : areas)
    all = {std::min(all.minX, a.minX), std::min(all.minZ, a.minZ), std::max(all.maxX, a.maxX), std::max(all.maxZ, a.maxZ)};
  // Doubling the cell moves the snapped origin, so origin and counts are worked out again. An area
  // from 0 to 500 on both axes gives 2002 x 2002 cells at 0.25, above the limit of 2097152; at 0.5
  // it gives 1002 x 1002 and fits.
  for (;;) {
    // A spare cell on each side: every centre inside an area is then a cell of the grid.
    minX_ = std::floor(all.minX / cell_) * cell_ - cell_;
    minZ_ = std::floor(all.minZ / cell_) * cell_ - cell_;
    columns_ = static_cast<int>(std::ceil((all.maxX - minX_) / cell_)) + 1;
    rows_ = static_cast<int>(std::ceil((all.maxZ - minZ_) / cell_)) + 1;
    if (int64_t{columns_} * rows_ <= kMostCells) break;
    cell_ *= 2.0f;
  }
  cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), Span{});
}

void CameraFloorMap::CellsIn(const Area& area, int& x0, int& x1, int& z0, int& z1) const {
  // Centre i lies at origin + (i + 0.5) * cell_, hence the half taken off before rounding inwards.
  // With origin 0 and cells of 0.25, an area from 0.3 to 0.6 gives first 1 and last 1: centre
  // 0.375 is inside, 0.125 and 0.625 are not.
  auto first = [&](float min, float origin, int count) {
    return std::clamp(static_cast<int>(std::ceil((min - origin) / cell_ - 0.5f)), 0, count);
  };
  // The limits differ from those of first so that an area wholly off the grid yields an empty
  // range: 0 and -1 before it, count and count - 1 past it.
  auto last = [&](float max, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((max - origin) / cell_ - 0.5f)), -1, count - 1);
  };
  x0 = first(area.minX, minX_, columns_);
  x1 = last(area.maxX, minX_, columns_);
  z0 = first(area.minZ, minZ_, rows_);
  z1 = last(area.maxZ, minZ_, rows_);
}

// The rectangle around a turned box has corners the box does not cover; VerticalSpan turns those
// cells away.
void CameraFloorMap::AddBox(const engine::BoxCollider& box) {
  const WorldBox b = Place(box);
  float rx = 0, rz = 0;
  for (int j = 0; j < 3; ++j) {
    rx += std::fabs(b.axes[j].x) * b.half[j];
    rz += std::fabs(b.axes[j].z) * b.half[j];
  }
  int x0, x1, z0, z1;
  CellsIn({b.centre.x - rx, b.centre.z - rz, b.centre.x + rx, b.centre.z + rz}, x0, x1, z0, z1);
  for (int iz = z0; iz <= z1; ++iz)
    for (int ix = x0; ix <= x1; ++ix)
      if (float low, high; VerticalSpan(b, CentreX(ix), CentreZ(iz), low, high)) At(ix, iz).Add(low, high);
}

void CameraFloorMap::AddShape(const engine::Collider& collider, engine::World& world) {
  auto* physics = world.findService<engine::PhysicsWorld>();
  if (!physics) return;
  Vector3 min, max;
  collider.GetBounds(min, max);
  const uint32_t layer = 1u << collider.gameObject().layer;
  const float above = max.y + 1.0f, depth = max.y - min.y + 2.0f;
  int x0, x1, z0, z1;
  CellsIn({min.x, min.z, max.x, max.z}, x0, x1, z0, z1);
  for (int iz = z0; iz <= z1; ++iz)
    for (int ix = x0; ix <= x1; ++ix) {
      const Vector3 from{CentreX(ix), above, CentreZ(iz)};
      for (const engine::RaycastHit& hit :
           physics->RaycastAll(from, Vector3::down(), depth, layer, engine::QueryTriggerInteraction::Ignore))
        if (hit.collider == &collider) {
          // The top is where the ray lands; below it, the shape is taken as filled down to its bounds.
          At(ix, iz).Add(min.y, hit.point.y);
          break;
        }
    }
}

bool CameraFloorMap::SpanAt(float x, float z, float& bottom, float& top) const {
  if (cells_.empty()) return false;
  // The floor comes before the cast because truncation would turn -0.3 into cell 0 and let a point
  // outside the grid pass the range test.
  const int ix = static_cast<int>(std::floor((x - minX_) / cell_)), iz = static_cast<int>(std::floor((z - minZ_) / cell_));
  if (ix < 0 || iz < 0 || ix >= columns_ || iz >= rows_) return false;
  const Span& s = At(ix, iz);
  bottom = s.bottom;
  top = s.top;
  return s.filled();
}

bool CameraFloorMap::Meets(Vector3 o, Vector3 d, float reach) const {
  if (cells_.empty()) return false;
  float t0 = 0.0f, t1 = reach;
  const float maxX = minX_ + static_cast<float>(columns_) * cell_, maxZ = minZ_ + static_cast<float>(rows_) * cell_;
  if (!Clip(o.x, d.x, minX_, maxX, t0, t1) || !Clip(o.z, d.z, minZ_, maxZ, t0, t1) ||
      !Clip(o.y, d.y, lowest_, highest_, t0, t1))
    return false;
  // Cell by cell along the ray's way across the grid, from where it comes down to the highest top to
  // where it passes below the lowest bottom.
  const Vector3 start = o + d * t0;
  int ix = std::clamp(static_cast<int>(std::floor((start.x - minX_) / cell_)), 0, columns_ - 1);
  int iz = std::clamp(static_cast<int>(std::floor((start.z - minZ_) / cell_)), 0, rows_ - 1);
  const int stepX = d.x > 0 ? 1 : -1, stepZ = d.z > 0 ? 1 : -1;
  constexpr float kNever = std::numeric_limits<float>::infinity();
  // Distance from the ray's origin, not from start, to the cell edge ahead: the upper edge when
  // stepping up, the lower when stepping down. Infinity keeps an axis the ray does not move along
  // from being chosen as the next crossing.
  auto border = [&](int i, int step, float origin, float o1, float d1) {
    return std::fabs(d1) < 1e-9f ? kNever : (origin + static_cast<float>(i + (step > 0 ? 1 : 0)) * cell_ - o1) / d1;
  };
  float nextX = border(ix, stepX, minX_, o.x, d.x), nextZ = border(iz, stepZ, minZ_, o.z, d.z);
  const float acrossX = std::fabs(d.x) < 1e-9f ? kNever : cell_ / std::fabs(d.x);
  const float acrossZ = std::fabs(d.z) < 1e-9f ? kNever : cell_ / std::fabs(d.z);
  float t = t0;
  for (;;) {
    const float leave = std::min({nextX, nextZ, t1});
    if (const Span& s = At(ix, iz); s.filled()) {
      // Height changes evenly along the ray, so its values on entering and leaving bound the
      // stretch. Going from 1.8 down to 1.5 over a span of 1 to 1.6 is a hit, since 1.5 <= 1.6 and
      // 1.8 >= 1.
      const float ya = o.y + d.y * t, yb = o.y + d.y * leave;
      if (std::min(ya, yb) <= s.top && std::max(ya, yb) >= s.bottom) return true;
    }
    if (leave >= t1) return false;
    t = leave;
    if (nextX <= nextZ) {
      ix += stepX;
      nextX += acrossX;
      if (ix < 0 || ix >= columns_) return false;
    } else {
      iz += stepZ;
      nextZ += acrossZ;
      if (iz < 0 || iz >= rows_) return false;
    }
  }
}
