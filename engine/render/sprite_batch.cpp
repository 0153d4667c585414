/*
 * Builds triangles for 2D shapes in three lists that grow together: vertices, indices into them,
 * and draw commands that each cover a consecutive run of indices. A shape first makes sure a
 * command is open, then pushes its vertices, then appends indices and adds their number to the
 * last command. The lists refer to each other by position, so Clear empties them together.
 */
#include "engine/render/sprite_batch.hpp"

namespace engine {

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

void SpriteBatch::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
}

// Compares with the last command only: textures A, A, B, A give three commands, because adding to
// the earlier A would change the drawing order.
void SpriteBatch::Use(const Texture* texture) {
  if (commands_.empty() || commands_.back().texture != texture)
    commands_.push_back({texture, static_cast<uint32_t>(indices_.size()), 0});
}

uint32_t SpriteBatch::Push(Vector2 p, Vector2 uv, Color c, Vector2 centre, Vector2 half, float radius, float mode) {
  UiVertex v;
  v.position = p;
  v.uv = uv;
  v.color[0] = ToByte(c.r);
  v.color[1] = ToByte(c.g);
  v.color[2] = ToByte(c.b);
  v.color[3] = ToByte(c.a);
  v.local = p - centre;
  v.halfSize = half;
  v.radius = radius;
  v.mode = mode;
  vertices_.push_back(v);
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void SpriteBatch::Rect(Vector2 min, Vector2 max, Color color, const Texture* texture, Vector2 uvMin, Vector2 uvMax,
                       float cornerRadius) {
  // Returning before Use keeps invisible or empty rectangles from opening a command without
  // indices.
  if (color.a <= 0.0f || max.x <= min.x || max.y <= min.y) return;
  Use(texture);
  Vector2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  // A radius above half the shorter side is cut: 30 on a 100 x 40 rectangle becomes 20.
  float r = std::min(cornerRadius, std::min(half.x, half.y));
  uint32_t a = Push(min, uvMin, color, centre, half, r, 0);
  uint32_t b = Push({max.x, min.y}, {uvMax.x, uvMin.y}, color, centre, half, r, 0);
  uint32_t c = Push({min.x, max.y}, {uvMin.x, uvMax.y}, color, centre, half, r, 0);
  uint32_t d = Push(max, uvMax, color, centre, half, r, 0);
  indices_.insert(indices_.end(), {a, b, c, b, d, c});
  commands_.back().indexCount += 6;
}

void SpriteBatch::Fan(const std::vector<Vector2>& points, Vector2 rectMin, Vector2 rectMax, Color color,
                      const Texture* texture, Vector2 uvMin, Vector2 uvMax, float cornerRadius) {
  if (color.a <= 0.0f || points.size() < 3) return;
  Use(texture);
  Vector2 centre = (rectMin + rectMax) * 0.5f, half = (rectMax - rectMin) * 0.5f;
  float r = std::min(cornerRadius, std::min(half.x, half.y));
  Vector2 size = rectMax - rectMin;
  auto uvOf = [&](Vector2 p) {
    Vector2 f{size.x > 0 ? (p.x - rectMin.x) / size.x : 0, size.y > 0 ? (p.y - rectMin.y) / size.y : 0};
    return Vector2{uvMin.x + (uvMax.x - uvMin.x) * f.x, uvMin.y + (uvMax.y - uvMin.y) * f.y};
  };
  uint32_t first = Push(points[0], uvOf(points[0]), color, centre, half, r, 0);
  uint32_t prev = Push(points[1], uvOf(points[1]), color, centre, half, r, 0);
  // Each further point makes one triangle with the first and the previous point, so 5 points give
  // 3 triangles. Nothing joins the last point back to the second; a full circle needs that point
  // repeated at the end.
  for (size_t i = 2; i < points.size(); ++i) {
    uint32_t cur = Push(points[i], uvOf(points[i]), color, centre, half, r, 0);
    indices_.insert(indices_.end(), {first, prev, cur});
    commands_.back().indexCount += 3;
    prev = cur;
  }
}

// A glyph joins whatever command is open, so text between shapes with the same picture doesn't
// split the batch.
void SpriteBatch::Glyph(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
  if (color.a <= 0.0f) return;
  if (commands_.empty()) Use(nullptr);  // glyphs sample the atlas unit, whatever picture is bound
  Vector2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  uint32_t a = Push(min, uvMin, color, centre, half, 0, 1);
  uint32_t b = Push({max.x, min.y}, {uvMax.x, uvMin.y}, color, centre, half, 0, 1);
  uint32_t c = Push({min.x, max.y}, {uvMin.x, uvMax.y}, color, centre, half, 0, 1);
  uint32_t d = Push(max, uvMax, color, centre, half, 0, 1);
  indices_.insert(indices_.end(), {a, b, c, b, d, c});
  commands_.back().indexCount += 6;
}

// Sums absolute triangle areas, so winding doesn't matter and overlaps count more than once. A 10
// x 4 rectangle is two triangles of 20, giving 40.
double SpriteBatch::CoveredArea() const {
  double area = 0;
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    Vector2 a = vertices_[indices_[i]].position, b = vertices_[indices_[i + 1]].position,
            c = vertices_[indices_[i + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  return area;
}

}  // namespace engine
