/*
 * Renders characters through FreeType the first time each is asked for at a size, packs the
 * bitmaps into one atlas and caches their metrics. A cache miss in GetGlyph selects the size,
 * renders, finds a spot with Place, copies the pixels and widens the dirty row range for the next
 * upload. When the library or font file fails to load, the object stays usable: metrics fall back
 * to estimates and no glyph is present except blanks. The UTF-8 functions at the end are
 * independent of the font and keep no state.
 */
#include "engine/render/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.hpp"

namespace engine {

namespace {
// Must stay in ascending order: RasterSizeFor takes the first size that fits and falls back to the
// last.
constexpr int kRasterSizes[] = {24, 48, 96};
constexpr int kPadding = 2;  // empty texels around each glyph so bilinear filtering never bleeds

// The environment variable wins without a check that its file exists. If no listed path exists,
// the first is returned anyway, so the constructor's error has a file to name.
std::string DefaultFontFile() {
  if (const char* env = std::getenv("BRAWL_FONT"); env && *env) return env;
  for (const char* f : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc"})
    if (std::error_code ec; std::filesystem::exists(f, ec)) return f;
  return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}
}  // namespace

Font& Font::Default() {
  static Font font(DefaultFontFile());
  return font;
}

Font::Font(const std::string& file) : atlas_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    Log::Error("cannot start FreeType");
    return;
  }
  library_ = lib;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) {
    Log::Error("cannot open the font " + file);
    return;
  }
  face_ = face;
}

// The face goes first, because FT_Done_FreeType also destroys the faces its library still holds.
Font::~Font() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Allows 5% enlargement before moving up a size: 25 pixels uses 24 (limit 25.2), 26 uses 48.
// Anything beyond the last size is drawn enlarged from 96.
int Font::RasterSizeFor(float pixelSize) {
  for (int s : kRasterSizes)
    if (pixelSize <= s * 1.05f) return s;
  return kRasterSizes[std::size(kRasterSizes) - 1];
}

bool Font::SetSize(int rasterSize) {
  if (!face_) return false;
  if (currentSize_ != rasterSize) {
    FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, rasterSize);
    currentSize_ = rasterSize;
  }
  return true;
}

float Font::Ascender(int rasterSize) {
  if (!SetSize(rasterSize)) return rasterSize * 0.8f;
  // FreeType gives these metrics in 1/64 pixel units, hence the division; the size must be set
  // first because they belong to the face's current size.
  return static_cast<FT_Face>(face_)->size->metrics.ascender / 64.0f;
}

float Font::LineHeight(int rasterSize) {
  if (!SetSize(rasterSize)) return static_cast<float>(rasterSize);
  return static_cast<FT_Face>(face_)->size->metrics.height / 64.0f;
}

// Fills the atlas in shelves, left to right. A shelf is as tall as its tallest glyph: one starting
// at y = 1 with height 20 puts the next at 1 + 20 + 2 = 23. On false, x and y are left unset.
bool Font::Place(int w, int h, int& x, int& y) {
  if (shelfX_ + w + kPadding > kAtlasSize) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + kPadding;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPadding > kAtlasSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const Glyph& Font::GetGlyph(char32_t codepoint, int rasterSize) {
  uint64_t key = (static_cast<uint64_t>(rasterSize) << 32) | codepoint;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  g.rasterSize = rasterSize;
  if (SetSize(rasterSize)) {
    FT_Face face = static_cast<FT_Face>(face_);
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
      FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bm = slot->bitmap;
      g.present = true;
      g.advance = slot->advance.x / 64.0f;
      g.width = static_cast<int>(bm.width);
      g.height = static_cast<int>(bm.rows);
      g.bearingX = slot->bitmap_left;
      g.bearingY = slot->bitmap_top;
      int x = 0, y = 0;
      // A space renders to an empty bitmap, so it keeps its advance but takes no atlas room.
      if (g.width > 0 && g.height > 0 && Place(g.width, g.height, x, y)) {
        // The atlas is stored bottom row first; FreeType rows come top first.
        for (int row = 0; row < g.height; ++row) {
          const uint8_t* src = bm.buffer + row * bm.pitch;
          // With y = 23 and height 10, source row 0 lands on atlas row 32 and row 9 on row 23.
          uint8_t* dst = &atlas_[static_cast<size_t>(y + g.height - 1 - row) * kAtlasSize + x];
          for (int col = 0; col < g.width; ++col) {
            dst[col] = src[col];
            if (src[col] > 32) ++g.inkPixels;
          }
        }
        g.uvMin = {static_cast<float>(x) / kAtlasSize, static_cast<float>(y) / kAtlasSize};
        g.uvMax = {static_cast<float>(x + g.width) / kAtlasSize, static_cast<float>(y + g.height) / kAtlasSize};
        dirtyMinY_ = std::min(dirtyMinY_, y);
        dirtyMaxY_ = std::max(dirtyMaxY_, y + g.height);
      } else if (g.width > 0 && g.height > 0) {
        Log::Error("the glyph atlas is full");
        // The glyph stays present with its advance, so the spacing of the text survives; being
        // cached, it is not tried or logged again.
        g.width = g.height = 0;
      }
    } else if (codepoint == U' ' || codepoint == U'\t') {
      g.present = true;
      g.advance = rasterSize * 0.3f;
    }
  }
  // Failures are cached too. The returned reference survives later insertions, since unordered_map
  // never moves its elements.
  return glyphs_.emplace(key, g).first->second;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Continuation bytes announced by the lead byte, or -1 for a byte that cannot lead: 0xE4 >> 4
    // is 14, so two follow.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload, 0x0F for two extra bytes. E4 B8 AD gives 4, then
    // 0x138, then U+4E2D.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a valid character starting right after the bad lead byte is
      // still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Counts code points, so a combining mark counts separately and each replaced byte counts as one.
size_t Utf8Length(std::string_view text) { return DecodeUtf8(text).size(); }

}  // namespace engine
