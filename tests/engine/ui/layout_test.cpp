/*
 * Checks where UI rectangles end up and what is drawn for them. The first tests compute canvas
 * rectangles from anchors, pivots, parents and scale at several window sizes. The later ones build
 * the canvases into a SpriteBatch and measure the covered area, vertex positions and vertex alpha.
 * Layout is in canvas pixels and the batch in window pixels, so expected values depend on which
 * side is examined.
 */
#include "tests/engine/ui/ui_fixture.hpp"

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_renderer.hpp"
#include "engine/ui/graphic.hpp"

using namespace engine;
using engine::testing::UiTest;

namespace {

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchoredRectanglesFollowTheScreenAtEitherSize) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Vector2 expectedMin, expectedMax;  // canvas pixels
  };
  // The position places the pivot relative to the anchors, and size is added to the span between
  // them. Top right: 1080 - 20 = 1060 is the right edge, and 1060 - 100 = 960 the left. Stretched:
  // 1080 - 40 = 1040 wide around 540 gives 20 to 1060.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910}, {640, 1010}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}, {960, 1840}, {1060, 1890}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30}, {1060, 1890}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-100, 80}, {50, 100}, {1030, 180}},
  };
  // Both windows have the reference shape, so the canvas rectangles stay the same and only the
  // scale to window pixels changes.
  for (Vector2 screen : {Vector2{540, 960}, Vector2{1080, 1920}}) {
    Input::SetWindowSize(screen);
    float scale = screen.x / 1080.0f;
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), scale);
    for (const Case& c : cases) {
      GameObject* o = Element(c.name, c.anchorMin, c.anchorMax, c.position, c.size);
      // The rectangle is read after the pivot changes, because moving the pivot shifts the edges
      // around the same position.
      o->GetComponent<RectTransform>()->pivot = c.pivot;
      UiRect r = o->GetComponent<RectTransform>()->canvasRect();
      EXPECT_NEAR(r.min.x, c.expectedMin.x, 1e-3) << c.name << " at " << screen.x;
      EXPECT_NEAR(r.min.y, c.expectedMin.y, 1e-3) << c.name << " at " << screen.x;
      EXPECT_NEAR(r.max.x, c.expectedMax.x, 1e-3) << c.name << " at " << screen.x;
      EXPECT_NEAR(r.max.y, c.expectedMax.y, 1e-3) << c.name << " at " << screen.x;
      Vector2 windowCentre = Canvas::ReferenceToScreen(*events->ReferenceCentreOf(*o));
      EXPECT_NEAR(windowCentre.x, r.center().x * scale, 1e-3) << c.name;
    }
  }
}

TEST_F(LayoutTest, ChildrenAreLaidOutInTheirParentAndScaleWithIt) {
  GameObject* panel = Element("panel", {0, 0}, {0, 0}, {300, 400}, {400, 200});
  // With the pivot at the bottom left the panel covers 300 to 700 by 400 to 600. The child's top
  // right corner is 10 inside that, at (690, 590).
  panel->GetComponent<RectTransform>()->pivot = {0, 0};
  GameObject* child = Element("child", {1, 1}, {1, 1}, {-10, -10}, {50, 20}, panel);
  child->GetComponent<RectTransform>()->pivot = {1, 1};
  UiRect r = child->GetComponent<RectTransform>()->canvasRect();
  EXPECT_NEAR(r.max.x, 690, 1e-3);
  EXPECT_NEAR(r.max.y, 590, 1e-3);
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});  // scales about the panel's pivot, children included
  r = child->GetComponent<RectTransform>()->canvasRect();
  // The child's edges are 390 and 340 to the right of the panel's pivot. Halved, they become 195
  // and 170.
  EXPECT_NEAR(r.max.x, 300 + 195, 1e-3);
  EXPECT_NEAR(r.min.x, 300 + 170, 1e-3);
}

TEST_F(LayoutTest, WiderScreensWidenTheCanvasAndKeepTheReferenceHeight) {
  Input::SetWindowSize({1080, 1440});  // 3:4, wider than portrait
  // The height decides here: 1440 / 1920 = 0.75. The canvas width is then 1080 / 0.75 = 1440,
  // where scaling by width would have given a factor of 1.
  EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 0.75f);
  EXPECT_NEAR(Canvas::CanvasSize().x, 1440, 1e-3);
  EXPECT_NEAR(Canvas::CanvasSize().y, 1920, 1e-3);
}

TEST_F(LayoutTest, FillAmountCutsTheDrawnArea) {
  GameObject* o = Element("bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* image = o->AddComponent<Image>();
  struct Case {
    FillMethod method;
    float amount;
    double fraction;
  };
  // A square's radial fill at quarter turns covers exactly that fraction of it.
  const Case cases[] = {{FillMethod::None, 0.3f, 1.0},        {FillMethod::Horizontal, 0.5f, 0.5},
                        {FillMethod::Horizontal, 0.0f, 0.0},  {FillMethod::Vertical, 0.25f, 0.25},
                        {FillMethod::Radial360, 0.25f, 0.25}, {FillMethod::Radial360, 0.5f, 0.5},
                        {FillMethod::Radial360, 0.75f, 0.75}, {FillMethod::Radial360, 1.0f, 1.0}};
  // The 400 by 400 canvas square is drawn at half scale.
  double full = 200.0 * 200.0;  // window pixels at 540 x 960
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    // A new batch for each case keeps the covered area from adding up across cases.
    SpriteBatch batch;
    BuildCanvases(world, batch, {540, 960});
    EXPECT_NEAR(batch.CoveredArea() / full, c.fraction, 1e-4) << static_cast<int>(c.method) << " " << c.amount;
  }
  image->fillMethod = FillMethod::Horizontal;
  image->fillAmount = 0.5f;
  SpriteBatch batch;
  BuildCanvases(world, batch, {540, 960});
  // Equal area does not show which side was cut, so the rightmost vertex is checked as well.
  float maxX = 0;
  for (auto& v : batch.vertices()) maxX = std::max(maxX, v.position.x);
  EXPECT_NEAR(maxX, 270, 1e-3) << "a horizontal fill grows from the left edge (170) to the middle";
}

TEST_F(LayoutTest, GroupOpacityMultipliesDownTheTree) {
  GameObject* outer = Element("outer", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  GameObject* inner = Element("inner", {0, 0}, {1, 1}, {0, 0}, {0, 0}, outer);
  GameObject* leaf = Element("leaf", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, inner);
  auto* image = leaf->AddComponent<Image>();
  image->color = Color(1, 1, 1, 0.8f);
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.5f;
  SpriteBatch batch;
  BuildCanvases(world, batch, {540, 960});
  ASSERT_FALSE(batch.vertices().empty());
  // The image's 0.8 is multiplied by both groups' 0.5: 0.8 * 0.25 * 255 = 51. The tolerance covers
  // rounding to a whole byte.
  EXPECT_NEAR(batch.vertices()[0].color[3], 0.8 * 0.25 * 255, 1.0);
  innerGroup->alpha = 0.0f;
  // Without clearing, the vertices of the first build would still be there and the check for
  // emptiness would fail.
  batch.Clear();
  BuildCanvases(world, batch, {540, 960});
  EXPECT_TRUE(batch.vertices().empty()) << "an invisible group draws nothing";
}

}  // namespace
