#pragma once
// The game's font (WenQuanYi Micro Hei: Chinese, Latin, digits) rasterised by FreeType into one shared
// glyph atlas on demand. Glyphs are rendered at a few fixed pixel sizes and the nearest size at or above
// the one asked for is used, so text stays crisp from small labels to titles. The atlas lives on the CPU;
// the renderer uploads what changed before drawing. Works without a GL context (layout, tests).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct Glyph {
  /// False when the font has no picture for the character (it would draw a box).
  bool present = false;
  float advance = 0;           // pixels at the raster size
  int width = 0, height = 0;   // bitmap size
  int bearingX = 0, bearingY = 0;
  Vector2 uvMin, uvMax;        // atlas coordinates, v up
  int inkPixels = 0;           // pixels with coverage, for tests and diagnostics
  int rasterSize = 0;
};

class Font {
 public:
  static constexpr int kAtlasSize = 2048;
  /// The default font; `valid()` is false when the font file is missing (text then draws nothing).
  static Font& Default();
  explicit Font(const std::string& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool valid() const { return face_ != nullptr; }
  /// The raster size used for text drawn at `pixelSize` device pixels.
  static int RasterSizeFor(float pixelSize);
  const Glyph& GetGlyph(char32_t codepoint, int rasterSize);
  /// Line metrics at a raster size, in pixels.
  float Ascender(int rasterSize);
  float LineHeight(int rasterSize);

  // The atlas (one channel of coverage), with the rows touched since the last upload.
  const std::vector<uint8_t>& atlasPixels() const { return atlas_; }
  bool atlasDirty() const { return dirtyMaxY_ > dirtyMinY_; }
  int dirtyMinY() const { return dirtyMinY_; }
  int dirtyMaxY() const { return dirtyMaxY_; }
  void ClearDirty() { dirtyMinY_ = kAtlasSize; dirtyMaxY_ = 0; }
  /// GL texture of the atlas, owned by the renderer (0 before the renderer uploaded it).
  unsigned atlasTexture = 0;

 private:
  bool SetSize(int rasterSize);
  bool Place(int w, int h, int& x, int& y);
  void* library_ = nullptr;
  void* face_ = nullptr;
  int currentSize_ = 0;
  std::vector<uint8_t> atlas_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  int dirtyMinY_ = kAtlasSize, dirtyMaxY_ = 0;
};

/// Decodes UTF-8 (invalid bytes become U+FFFD).
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
/// Number of characters in UTF-8 text.
size_t Utf8Length(std::string_view text);

}  // namespace engine
