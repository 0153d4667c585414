#pragma once
// Lays out a string into positioned glyph quads: line breaks, wrapping to a width (Latin at spaces,
// Chinese between any two characters), horizontal and vertical alignment. Units are whatever `size`
// is in (reference pixels for the interface, metres for 3D labels); y up.

#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/font.hpp"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct GlyphQuad {
  Vector2 min, max;  // in layout units, relative to the box's bottom left
  Vector2 uvMin, uvMax;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;
  int missingGlyphs = 0;   // characters the font has no picture for
  int lines = 0;
  Vector2 extent;          // width and height of the laid-out text
};

struct TextLayoutOptions {
  float size = 32;                // line height in layout units
  Vector2 box{0, 0};              // the rectangle to align in; width 0 = no wrapping, unbounded
  bool wrap = true;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  float pixelsPerUnit = 1.0f;     // device pixels per layout unit, to pick the raster size
  float lineSpacing = 1.0f;
};

void LayoutText(Font& font, std::u32string_view text, const TextLayoutOptions& options, TextLayoutResult& out);

}  // namespace engine
