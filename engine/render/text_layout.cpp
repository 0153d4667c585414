/*
 * Turns a string into positioned glyph quads in two passes. The first splits the text into index
 * ranges with their widths, at newlines and where the next character would pass the box's width.
 * The second places each range by the alignment and emits quads for glyphs that have a visible
 * size. Font metrics are in raster pixels and are scaled by k into layout units.
 */
#include "engine/render/text_layout.hpp"

namespace engine {

namespace {
bool IsWide(char32_t c) {
  // CJK and full-width characters may break a line anywhere.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

struct Line {
  size_t begin, end;  // [begin, end) into the text
  float width;
};
}  // namespace

void LayoutText(Font& font, std::u32string_view text, const TextLayoutOptions& o, TextLayoutResult& out) {
  out.quads.clear();
  out.missingGlyphs = 0;
  out.lines = 0;
  out.extent = {0, 0};
  int raster = Font::RasterSizeFor(o.size * o.pixelsPerUnit);
  float lineHeightPx = font.LineHeight(raster);
  if (lineHeightPx <= 0) lineHeightPx = static_cast<float>(raster);
  float k = o.size / lineHeightPx;  // layout units per raster pixel
  float maxWidth = o.wrap && o.box.x > 0 ? o.box.x : HUGE_VALF;

  auto advance = [&](char32_t c) { return font.GetGlyph(c, raster).advance * k; };

  // Break into lines: explicit newlines, then greedy wrapping (at spaces, or anywhere for wide text).
  std::vector<Line> lines;
  size_t start = 0;
  // The test is <= so that empty text, or text ending in a newline, still yields a last empty
  // line.
  while (start <= text.size()) {
    size_t i = start, lastBreak = std::string::npos;
    float width = 0, widthAtBreak = 0;
    bool ended = false;
    for (; i < text.size(); ++i) {
      char32_t c = text[i];
      if (c == U'\n') {
        ended = true;
        break;
      }
      float w = advance(c);
      // The i > start test lets a line hold one character however narrow the box; without it start
      // might not advance and the loop would never end.
      if (width + w > maxWidth && i > start) {
        if (c == U' ') {
          lines.push_back({start, i, width});
          start = i + 1;
          goto next_line;
        }
        // Goes back to the last break seen, dropping a space found there. With no break yet, or
        // before a wide character, the line is cut right here.
        if (lastBreak != std::string::npos && !IsWide(c)) {
          lines.push_back({start, lastBreak, widthAtBreak});
          start = text[lastBreak] == U' ' ? lastBreak + 1 : lastBreak;
        } else {
          lines.push_back({start, i, width});
          start = i;
        }
        goto next_line;
      }
      if (c == U' ') {
        lastBreak = i;
        widthAtBreak = width;
      } else if (IsWide(c)) {
        // The break falls after the wide character, so its width counts; a break at a space leaves
        // the space's width out.
        lastBreak = i + 1;
        widthAtBreak = width + w;
      }
      width += w;
    }
    lines.push_back({start, i, width});
    if (!ended) break;
    start = i + 1;
  next_line:;
  }

  float step = o.size * o.lineSpacing;
  float totalHeight = step * (lines.size() - 1) + o.size;
  float boxH = o.box.y;
  int vAlign = static_cast<int>(o.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  int hAlign = static_cast<int>(o.alignment) % 3;  // 0 left, 1 centre, 2 right
  // Three lines of size 32 at spacing 1 are 96 high; in a box 200 high, top is 200, 148 or 96 for
  // upper, middle and lower.
  float top = vAlign == 0 ? boxH : vAlign == 1 ? (boxH + totalHeight) * 0.5f : totalHeight;
  // Baselines sit one ascender below the top of each line box.
  float ascender = font.Ascender(raster) * k;
  out.lines = static_cast<int>(lines.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    // With a box width of 0, centred text straddles x = 0 and right-aligned text ends there.
    float x = hAlign == 0 ? 0 : hAlign == 1 ? (o.box.x - line.width) * 0.5f : o.box.x - line.width;
    float baseline = top - li * step - ascender;
    out.extent.x = std::max(out.extent.x, line.width);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Glyph& g = font.GetGlyph(text[i], raster);
      if (!g.present) ++out.missingGlyphs;
      if (g.width > 0 && g.height > 0) {
        Vector2 min{x + g.bearingX * k, baseline + (g.bearingY - g.height) * k};
        Vector2 max{min.x + g.width * k, min.y + g.height * k};
        out.quads.push_back({min, max, g.uvMin, g.uvMax});
      }
      x += g.advance * k;
    }
  }
  out.extent.y = totalHeight;
}

}  // namespace engine
