#pragma once
// What the match camera's rays through the screen would meet, answered without the physics: a grid
// over the arena that keeps, for each cell, the span of heights the floor's colliders fill on the
// vertical line through the cell's centre. A ray meets the floor where, crossing a cell, it passes
// through that span. Built once from the colliders as they stand: the camera asks a few hundred rays a
// few times a second, and a ray cast through the physics costs about as much as a hundred cells here.
//
// What moves is taken where it stood when the map was built: conveyor slats and a spinner's bar, a
// bobber, a breakable panel before it breaks. For a camera that only wants to know how much of its
// screen shows nothing to stand on, a belt is as wide wherever its slats are and a spinner's bar is a
// sliver of the screen; a broken panel is shown as floor until the match ends. Bodies the physics
// moves (crates, loose pieces, fighters) are not floor.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {
class World;
class Collider;
class BoxCollider;
}  // namespace engine

class CameraFloorMap {
 public:
  /// Spacing of the grid, in metres.
  static constexpr float kCell = 0.25f;

  /// Maps the colliders on `layers` of every loaded scene of `world`: static ones and those of
  /// kinematic bodies, never triggers. Boxes are answered from their own faces at each cell's centre,
  /// any other shape by a ray down its bounds through the physics, once.
  CameraFloorMap(engine::World& world, uint32_t layers);

  /// Whether a ray from `origin` along the unit `direction` meets the floor within `reach` metres.
  bool Meets(engine::Vector3 origin, engine::Vector3 direction, float reach) const;
  /// The span of heights filled on the vertical line through the centre of the cell holding (x, z);
  /// false where nothing is.
  bool SpanAt(float x, float z, float& bottom, float& top) const;
  bool empty() const { return cells_.empty(); }

 private:
  struct Span {
    float bottom = 1.0f, top = -1.0f;  // empty while bottom > top
    bool filled() const { return bottom <= top; }
    void Add(float low, float high) {
      if (!filled()) bottom = low, top = high;
      else bottom = std::min(bottom, low), top = std::max(top, high);
    }
  };
  struct Area {
    float minX, minZ, maxX, maxZ;
  };

  void SizeGridFor(const std::vector<Area>& areas);
  void AddBox(const engine::BoxCollider& box);
  void AddShape(const engine::Collider& collider, engine::World& world);
  /// Cells whose centres lie in `area`, as index ranges [x0, x1] x [z0, z1] (empty when x0 > x1).
  void CellsIn(const Area& area, int& x0, int& x1, int& z0, int& z1) const;
  float CentreX(int ix) const { return minX_ + (static_cast<float>(ix) + 0.5f) * cell_; }
  float CentreZ(int iz) const { return minZ_ + (static_cast<float>(iz) + 0.5f) * cell_; }
  Span& At(int ix, int iz) { return cells_[static_cast<size_t>(iz) * static_cast<size_t>(columns_) + static_cast<size_t>(ix)]; }
  const Span& At(int ix, int iz) const {
    return cells_[static_cast<size_t>(iz) * static_cast<size_t>(columns_) + static_cast<size_t>(ix)];
  }

  uint32_t layers_ = 0;
  float cell_ = kCell;
  float minX_ = 0, minZ_ = 0;
  int columns_ = 0, rows_ = 0;
  float lowest_ = 0, highest_ = 0;  // the lowest bottom and the highest top of all cells
  std::vector<Span> cells_;
};
