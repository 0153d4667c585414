/*
 * Turns images and text labels into sprite batch geometry in window pixels. Populate takes the
 * rectangle, scale, opacity and tint from the draw context and reads the component's fields
 * without changing them. An image becomes one rectangle, or a fan of points when it is partly
 * filled. A label goes through Layout, which keeps its last result, and its glyph quads are then
 * scaled onto the window rectangle.
 */
#include "engine/ui/graphic.hpp"

#include <array>

#include "engine/scene/game_object.hpp"

namespace engine {

Color Graphic::DrawColor(const UiDrawContext& context) const {
  Color c = color * context.tint;
  c.a *= context.alpha;
  return c;
}

namespace {
// Point on the rectangle's border in direction `angle` (radians clockwise from straight up).
Vector2 BorderPoint(Vector2 centre, Vector2 half, float angle, bool clockwise) {
  // Sine gives x and cosine gives y because the angle starts at straight up; counter-clockwise
  // only mirrors x.
  Vector2 d{std::sin(angle) * (clockwise ? 1.0f : -1.0f), std::cos(angle)};
  // The nearer of the two side distances is where the ray leaves the rectangle. A component near
  // zero never reaches its side, so it counts as infinitely far: with half = (50, 20) and angle 0,
  // tx is infinite, ty is 20 and the point lies 20 above the centre.
  float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : HUGE_VALF;
  float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : HUGE_VALF;
  return centre + d * std::min(tx, ty);
}

void RadialFan(std::vector<Vector2>& points, UiRect r, float fill, bool clockwise) {
  Vector2 centre = r.center(), half = r.size() * 0.5f;
  float end = Mathf::Clamp01(fill) * 2.0f * Mathf::PI;
  float corner = std::atan2(half.x, half.y);
  // Corner angles must stay in ascending order, because the loop below adds them as the sweep
  // passes them. For a square and fill 0.25, end is 90 degrees and only the 45 degree corner is
  // below it, giving centre, top middle, corner, right middle.
  std::array<float, 4> corners{corner, Mathf::PI - corner, Mathf::PI + corner, 2.0f * Mathf::PI - corner};
  points.clear();
  points.push_back(centre);
  points.push_back(BorderPoint(centre, half, 0.0f, clockwise));
  for (float c : corners)
    if (c < end) points.push_back(BorderPoint(centre, half, c, clockwise));
  points.push_back(BorderPoint(centre, half, end, clockwise));
}
}  // namespace

void Image::Populate(SpriteBatch& batch, const UiDrawContext& context) {
  Color c = DrawColor(context);
  UiRect r = context.rect;
  const Texture* tex = sprite.get();
  if (preserveAspect && tex && tex->width > 0 && tex->height > 0) {
    float aspect = static_cast<float>(tex->width) / tex->height;
    Vector2 size = r.size(), centre = r.center();
    // Shrinks the side that is too long and keeps the centre: a square picture in a 200 x 100
    // rectangle is drawn 100 x 100.
    if (size.x / size.y > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    r = {centre - size * 0.5f, centre + size * 0.5f};
  }
  float radius = cornerRadius * context.scale;
  float f = Mathf::Clamp01(fillAmount);
  // Tested before the empty case, so with FillMethod::None even a fillAmount of 0 draws the whole
  // image.
  if (fillMethod == FillMethod::None || f >= 1.0f) {
    batch.Rect(r.min, r.max, c, tex, {0, 0}, {1, 1}, radius);
    return;
  }
  if (f <= 0.0f) return;
  if (fillMethod == FillMethod::Radial360) {
    // Kept between calls to reuse its storage; RadialFan clears it first.
    static thread_local std::vector<Vector2> points;
    RadialFan(points, r, f, fillClockwise);
    batch.Fan(points, r.min, r.max, c, tex, {0, 0}, {1, 1}, radius);
    return;
  }
  // Linear fills cut the rectangle but keep the full rectangle's rounding, so a bar's end stays round.
  UiRect part = r;
  int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  float length = axis == 0 ? r.size().x : r.size().y;
  if (axis == 0) {
    // With x from 0 to 200 and f = 0.25, this keeps 0 to 50; filling from the other end keeps 150
    // to 200.
    if (fillFromStart) part.max.x = r.min.x + length * f;
    else part.min.x = r.max.x - length * f;
  } else {
    if (fillFromStart) part.max.y = r.min.y + length * f;
    else part.min.y = r.max.y - length * f;
  }
  // Fan order: the centre, the four corners around the edge, then the first corner again to close
  // the outline.
  std::vector<Vector2> quad{part.center(), part.min, {part.min.x, part.max.y}, part.max, {part.max.x, part.min.y},
                            part.min};
  batch.Fan(quad, r.min, r.max, c, tex, {0, 0}, {1, 1}, radius);
}

const TextLayoutResult& Text::Layout(float pixelsPerUnit) {
  Vector2 box{100, 100};
  if (auto* rt = GetComponent<RectTransform>()) box = rt->rectSize();
  // The laid... members hold the inputs of the stored layout. Size and scale start at -1, so the
  // first call with ordinary positive values lays the text out.
  if (text != laidText_ || box != laidBox_ || fontSize != laidSize_ || pixelsPerUnit != laidScale_ ||
      alignment != laidAlignment_ || wrap != laidWrap_) {
    TextLayoutOptions o;
    o.size = fontSize;
    o.box = box;
    o.wrap = wrap;
    o.alignment = alignment;
    o.pixelsPerUnit = pixelsPerUnit;
    o.lineSpacing = lineSpacing;
    LayoutText(Font::Default(), DecodeUtf8(text), o, layout_);
    laidText_ = text;
    laidBox_ = box;
    laidSize_ = fontSize;
    laidScale_ = pixelsPerUnit;
    laidAlignment_ = alignment;
    laidWrap_ = wrap;
  }
  return layout_;
}

void Text::Populate(SpriteBatch& batch, const UiDrawContext& context) {
  if (text.empty()) return;
  auto* rt = GetComponent<RectTransform>();
  float scale = context.scale * (rt ? rt->canvasScale().x : 1.0f);
  const TextLayoutResult& layout = Layout(scale);
  Color c = DrawColor(context);
  Vector2 origin = context.rect.min;
  // Must follow Layout, which sets laidBox_. A box 200 units wide shown across 300 window pixels
  // gives k = 1.5; the lower bound avoids dividing by zero for an empty box.
  float k = context.rect.size().x / std::max(1e-3f, laidBox_.x);  // window pixels per layout unit
  if (shadowColor.a > 0.0f) {
    Color s = shadowColor;
    s.a *= context.alpha;
    // Negative y moves the shadow down, as y points up. It is drawn first so that the letters
    // cover it.
    Vector2 offset{fontSize * 0.04f * k, -fontSize * 0.06f * k};
    for (const GlyphQuad& q : layout.quads)
      batch.Glyph(origin + q.min * k + offset, origin + q.max * k + offset, q.uvMin, q.uvMax, s);
  }
  for (const GlyphQuad& q : layout.quads) batch.Glyph(origin + q.min * k, origin + q.max * k, q.uvMin, q.uvMax, c);
}

}  // namespace engine
