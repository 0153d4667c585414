#pragma once
// Where the arena has floor, on a fine grid over the floors of a scene, built once: the floors do not
// move, and the bot asks about the same ground around itself many times a frame. A spot has floor when
// a ray straight down from `probeTop` over `probeDepth` hits a static collider on the floor layers.
// Level-aligned boxes (what the levels' floors are made of) are answered from their own extents, all
// but the grid points right on their edges; those, and the ground under any other shape, are asked of
// the physics on first use and remembered, so the map never disagrees with a ray.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {
class World;
class PhysicsWorld;
class Collider;
}  // namespace engine

namespace brawl::bot {

struct FloorProbe {
  uint32_t floorLayers = 1u << 0;
  /// Height the rays start from, and how far down they reach.
  float probeTop = 3.0f;
  float probeDepth = 12.0f;
};

class FloorMap {
 public:
  /// Spacing of the grid, in metres; answers are those for the grid point nearest the spot asked.
  static constexpr float kCell = 0.1f;

  /// Maps the floors of every loaded scene of `world`. Without a physics world there is no floor.
  FloorMap(engine::World& world, const FloorProbe& probe);

  /// Floor under the horizontal position of `at`. Inline: the bot asks this tens of times a frame.
  bool FloorBelow(engine::Vector3 at) {
    int64_t ix = NearestIndex(at.x), iz = NearestIndex(at.z);
    Cell* c = CellAt(ix, iz);
    if (!c) return false;
    if (*c == Cell::Ask) *c = AskPhysics(ix, iz) ? Cell::Floor : Cell::Open;
    return *c == Cell::Floor;
  }
  /// Whether any floor shape lies within the rays' reach (none without a physics world).
  bool anyFloor() const { return !cells_.empty(); }
  /// Spots asked of the physics so far (box edges and other shapes).
  int raysCast() const { return raysCast_; }

 private:
  enum class Cell : uint8_t { Open, Floor, Ask };
  struct Footprint {
    float minX, minZ, maxX, maxZ;
  };

  /// The ground a collider lays under the rays, and whether its own extents answer for it.
  std::optional<std::pair<Footprint, Cell>> Classify(const engine::Collider& collider);
  void Fill(const Footprint& area, Cell mark);
  static Footprint Grown(const Footprint& area, float by);
  /// First and last grid index whose point lies strictly inside (min, max) along one axis.
  std::pair<int64_t, int64_t> GridSpan(float min, float max) const;
  void SizeGridFor(const std::vector<Footprint>& areas);
  int64_t NearestIndex(float v) const {
    float scaled = v / cell_ + 0.5f;
    auto i = static_cast<int64_t>(scaled);
    return scaled < static_cast<float>(i) ? i - 1 : i;
  }
  Cell* CellAt(int64_t ix, int64_t iz) {
    int64_t col = ix - originX_, row = iz - originZ_;
    if (col < 0 || row < 0 || col >= columns_ || row >= rows_) return nullptr;
    return &cells_[static_cast<size_t>(row * columns_ + col)];
  }
  bool AskPhysics(int64_t ix, int64_t iz);

  engine::PhysicsWorld* physics_ = nullptr;
  FloorProbe probe_;
  float cell_ = kCell;
  int64_t originX_ = 0, originZ_ = 0;
  int64_t columns_ = 0, rows_ = 0;
  std::vector<Cell> cells_;
  int raysCast_ = 0;
};

}  // namespace brawl::bot
