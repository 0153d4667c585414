#pragma once
// Batched 2D drawing for the interface and world-space labels: solid and rounded rectangles,
// pictures, glyphs from the font atlas, and arbitrary polygons (radial fills). Everything goes into one
// growing vertex buffer; a draw call is issued only when the picture changes. Geometry building is
// CPU-only, so layout code and its tests need no GL.

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Texture;

struct UiVertex {
  Vector2 position;  // pixels of the target (origin bottom left) or, for 3D labels, transformed later
  Vector2 uv;
  uint8_t color[4];
  Vector2 local;     // position relative to the rectangle's centre, for rounded corners
  Vector2 halfSize;  // half the rectangle size
  float radius;      // corner radius; 0 = square
  float mode;        // 0 = colour (and picture), 1 = glyph coverage
};

struct UiDrawCommand {
  const Texture* texture;  // null = white
  uint32_t firstIndex;
  uint32_t indexCount;
};

class SpriteBatch {
 public:
  void Clear();
  /// A rectangle with optional picture (uv rectangle) and rounded corners.
  void Rect(Vector2 min, Vector2 max, Color color, const Texture* texture = nullptr, Vector2 uvMin = {0, 0},
            Vector2 uvMax = {1, 1}, float cornerRadius = 0.0f);
  /// A convex polygon fan (first point is the centre), with uvs and corner rounding of the rectangle
  /// [rectMin, rectMax] it was cut from.
  void Fan(const std::vector<Vector2>& points, Vector2 rectMin, Vector2 rectMax, Color color, const Texture* texture,
           Vector2 uvMin, Vector2 uvMax, float cornerRadius);
  /// A glyph quad from the font atlas.
  void Glyph(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<UiDrawCommand>& commands() const { return commands_; }
  /// Signed area covered by the triangles so far (for tests of fills).
  double CoveredArea() const;

 private:
  void Use(const Texture* texture);
  uint32_t Push(Vector2 p, Vector2 uv, Color c, Vector2 centre, Vector2 half, float radius, float mode);
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiDrawCommand> commands_;
};

}  // namespace engine
