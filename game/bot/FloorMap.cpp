#include "game/bot/FloorMap.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

namespace brawl::bot {

using engine::Vector3;

namespace {

// A scene with a vast floor gets a coarser grid rather than an unbounded one.
constexpr int64_t kMaxCells = int64_t{1} << 22;
// A ray down a box's side face grazes it, and whether it counts is the physics' call: grid points this
// near the edge of a box are asked of the physics rather than decided here.
constexpr float kEdgeBand = 1e-3f;

struct Box {
  Vector3 centre, half;
  bool levelAligned;
};

/// The world-space extents of a box collider, and whether its faces lie along the world axes (its
/// bounds are then the box itself).
Box WorldBox(const engine::BoxCollider& box) {
  const engine::Transform& t = box.transform();
  engine::Quaternion q = t.rotation();
  Vector3 local = Vector3::Scale(box.size(), t.lossyScale()) * 0.5f;
  Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
  float extents[3] = {std::fabs(local.x), std::fabs(local.y), std::fabs(local.z)};
  Box out{t.TransformPoint(box.center()), {}, true};
  for (int j = 0; j < 3; ++j) {
    Vector3 a = axes[j];
    out.half = out.half + Vector3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)} * extents[j];
    float longest = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
    out.levelAligned = out.levelAligned && longest > 1.0f - 1e-5f;
  }
  return out;
}

}  // namespace

FloorMap::Footprint FloorMap::Grown(const Footprint& a, float by) {
  return {a.minX - by, a.minZ - by, a.maxX + by, a.maxZ + by};
}

FloorMap::FloorMap(engine::World& world, const FloorProbe& probe)
    : physics_(world.findService<engine::PhysicsWorld>()), probe_(probe) {
  if (!physics_) return;
  std::vector<std::pair<Footprint, Cell>> marks;
  for (engine::Collider* c : world.FindObjectsOfType<engine::Collider>()) {
    if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody()) continue;
    if (!(probe_.floorLayers & (1u << c->gameObject().layer))) continue;
    if (auto mark = Classify(*c)) marks.push_back(*mark);
  }
  std::vector<Footprint> areas;
  for (auto& [area, mark] : marks) areas.push_back(Grown(area, kEdgeBand));
  SizeGridFor(areas);
  // A box's own floor overrides any question from a neighbour's edge or shape.
  for (auto& [area, mark] : marks) Fill(Grown(area, kEdgeBand), Cell::Ask);
  for (auto& [area, mark] : marks)
    if (mark == Cell::Floor) Fill(Grown(area, -kEdgeBand), Cell::Floor);
}

std::optional<std::pair<FloorMap::Footprint, FloorMap::Cell>> FloorMap::Classify(const engine::Collider& collider) {
  float rayBottom = probe_.probeTop - probe_.probeDepth;
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    Box b = WorldBox(*box);
    float top = b.centre.y + b.half.y, bottom = b.centre.y - b.half.y;
    if (bottom > probe_.probeTop || top < rayBottom) return std::nullopt;
    Footprint area{b.centre.x - b.half.x, b.centre.z - b.half.z, b.centre.x + b.half.x, b.centre.z + b.half.z};
    // A ray starting inside a box, or a turned box, is left to the physics.
    bool exact = b.levelAligned && top <= probe_.probeTop;
    return std::pair{area, exact ? Cell::Floor : Cell::Ask};
  }
  Vector3 min, max;
  collider.GetBounds(min, max);
  if (!(min.x <= max.x && min.z <= max.z) || min.y > probe_.probeTop || max.y < rayBottom) return std::nullopt;
  return std::pair{Footprint{min.x, min.z, max.x, max.z}, Cell::Ask};
}

void FloorMap::SizeGridFor(const std::vector<Footprint>& areas) {
  if (areas.empty()) return;
  Footprint all = areas.front();
  for (const Footprint& a : areas)
    all = {std::min(all.minX, a.minX), std::min(all.minZ, a.minZ), std::max(all.maxX, a.maxX),
           std::max(all.maxZ, a.maxZ)};
  for (;;) {
    // One spare cell on each side keeps every grid point of a footprint inside the grid.
    originX_ = static_cast<int64_t>(std::floor(all.minX / cell_)) - 1;
    originZ_ = static_cast<int64_t>(std::floor(all.minZ / cell_)) - 1;
    columns_ = static_cast<int64_t>(std::ceil(all.maxX / cell_)) + 2 - originX_;
    rows_ = static_cast<int64_t>(std::ceil(all.maxZ / cell_)) + 2 - originZ_;
    if (columns_ * rows_ <= kMaxCells) break;
    cell_ *= 2.0f;
  }
  cells_.assign(static_cast<size_t>(columns_ * rows_), Cell::Open);
}

void FloorMap::Fill(const Footprint& area, Cell mark) {
  auto [x0, x1] = GridSpan(area.minX, area.maxX);
  auto [z0, z1] = GridSpan(area.minZ, area.maxZ);
  for (int64_t iz = z0; iz <= z1; ++iz)
    for (int64_t ix = x0; ix <= x1; ++ix) {
      Cell* c = CellAt(ix, iz);
      if (c && (mark == Cell::Floor || *c == Cell::Open)) *c = mark;
    }
}

std::pair<int64_t, int64_t> FloorMap::GridSpan(float min, float max) const {
  auto inside = [&](int64_t i) {
    float p = static_cast<float>(i) * cell_;
    return p > min && p < max;
  };
  auto first = static_cast<int64_t>(std::floor(min / cell_)), last = static_cast<int64_t>(std::ceil(max / cell_));
  while (first <= last && !inside(first)) ++first;
  while (last >= first && !inside(last)) --last;
  return {first, last};
}

bool FloorMap::AskPhysics(int64_t ix, int64_t iz) {
  ++raysCast_;
  Vector3 from{static_cast<float>(ix) * cell_, probe_.probeTop, static_cast<float>(iz) * cell_};
  return physics_
      ->Raycast(from, Vector3{0, -1, 0}, probe_.probeDepth, probe_.floorLayers, engine::QueryTriggerInteraction::Ignore)
      .has_value();
}

}  // namespace brawl::bot
