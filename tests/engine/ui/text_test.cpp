/*
 * Checks text from the glyphs up to an editable field. The first test compares the layout of mixed
 * Chinese and Latin text with the font's own glyph data, the second checks wrapping and alignment
 * in a fixed box. The last one focuses an input field by pointer, edits it past its limit and
 * removes focus again. Lengths are counted in characters, not bytes, which matters because the
 * sample text mixes the two kinds.
 */
#include "tests/engine/ui/ui_fixture.hpp"

#include "engine/render/font.hpp"
#include "engine/ui/canvas_renderer.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"

using namespace engine;
using engine::testing::UiTest;

namespace {

class TextTest : public UiTest {};

TEST_F(TextTest, ChineseLatinAndDigitsGetRealGlyphs) {
  ASSERT_TRUE(Font::Default().valid());
  for (const char* s : {"淘汰 : 0", "你"}) {
    GameObject* o = Element(s, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 120});
    auto* text = o->AddComponent<Text>();
    text->text = s;
    text->fontSize = 60;
    // Laying out size 60 at scale 0.5 needs glyphs of 30 pixels, which is why the lookups below
    // use the raster size for 30.
    const TextLayoutResult& layout = text->Layout(0.5f);
    EXPECT_EQ(layout.missingGlyphs, 0) << s;
    for (char32_t c : DecodeUtf8(s)) {
      // A space has no ink, so it would fail the pixel check.
      if (c == U' ') continue;
      const Glyph& g = Font::Default().GetGlyph(c, Font::RasterSizeFor(30));
      EXPECT_TRUE(g.present) << s;
      // A missing-glyph box is an outline: mostly empty inside. Real strokes vary; ":" is small but solid.
      EXPECT_GT(g.inkPixels, 8) << s;
    }
    // The layout makes one quad per visible character and none for spaces: "淘汰 : 0" gives 4.
    int visible = 0;
    for (char32_t c : DecodeUtf8(s)) visible += c == U' ' ? 0 : 1;
    EXPECT_EQ(static_cast<int>(layout.quads.size()), visible) << s;
  }
  EXPECT_NE(Font::Default().GetGlyph(U'淘', 24).uvMin, Font::Default().GetGlyph(U'汰', 24).uvMin)
      << "each glyph has its own place in the atlas";
}

TEST_F(TextTest, LongTextWrapsInsideItsBoxAndAligns) {
  GameObject* o = Element("para", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* text = o->AddComponent<Text>();
  text->fontSize = 40;
  struct Case {
    const char* text;
    int minLines, maxLines;
  };
  // 24 Chinese characters, each about one em wide, need at least three 10-em lines.
  for (Case c : {Case{"short", 1, 1}, Case{"the quick brown fox jumps over the lazy dog", 2, 3},
                 Case{"点击屏幕开始游戏点击屏幕开始游戏点击屏幕开始游戏", 3, 4}, Case{"one\ntwo", 2, 2}}) {
    text->text = c.text;
    const TextLayoutResult& layout = text->Layout();
    EXPECT_GE(layout.lines, c.minLines) << c.text;
    EXPECT_LE(layout.lines, c.maxLines) << c.text;
    // Quad positions count from the box's left edge, and half a pixel of overhang is tolerated.
    for (const GlyphQuad& q : layout.quads) EXPECT_LE(q.max.x, 400.5f) << c.text;
  }
  text->text = "hi";
  text->alignment = TextAlignment::UpperLeft;
  // The number is copied before the alignment changes, since Layout returns a reference that the
  // next call may refill.
  float left = text->Layout().quads.front().min.x;
  text->alignment = TextAlignment::MiddleRight;
  // "hi" is far narrower than the box, so aligning it right moves it by more than 300 of the 400.
  EXPECT_GT(text->Layout().quads.front().min.x, left + 300);
}

TEST_F(TextTest, InputFieldKeepsAtMostItsLimitAndShowsThePlaceholderWhenEmpty) {
  GameObject* o = Element("name", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
  o->AddComponent<Image>();
  auto* field = o->AddComponent<InputField>();
  GameObject* labelObj = Element("label", {0, 0}, {1, 1}, {0, 0}, {0, 0}, o);
  auto* label = labelObj->AddComponent<Text>();
  field->textComponent = label;
  field->placeholder = "输入名字";
  // The placeholder reaches the label during a frame, not when the field is assigned.
  world.Frame(0.016f);
  EXPECT_EQ(label->text, "输入名字");
  Pointer(PointerInput::Type::Press, {540, 960});
  Pointer(PointerInput::Type::Release, {540, 960});
  ASSERT_TRUE(field->isFocused());
  // Four Chinese characters and 26 letters make 30, of which the first 24 are kept.
  field->Append("玩家一号abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(Utf8Length(field->text), 24u);
  field->Backspace();
  EXPECT_EQ(Utf8Length(field->text), 23u);
  // Each of these characters takes three bytes in UTF-8, so the first four fill 12 bytes.
  EXPECT_EQ(field->text.substr(0, 12), "玩家一号");
  // The field covers 240 to 840 by 910 to 1010, so this press falls outside it.
  Pointer(PointerInput::Type::Press, {100, 100});  // a press elsewhere ends editing
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
