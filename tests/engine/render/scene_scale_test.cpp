// The 3D scene drawn at a share of the window's size lands where a full-size one does, scaled up
// smoothly; the share follows the frame rate when asked to (RenderScale).

#include "tests/engine/render/render_fixture.hpp"

#include <functional>

#include "engine/render/render_scale.hpp"

using namespace engine;
using namespace engine::testing;

namespace {

class SceneScale : public RenderTest {};

TEST_F(SceneScale, ASmallerSceneFillsTheWindowScaledUpSmoothly) {
  struct Case {
    float share;
    Vector2 drawn;  // the scene's size in pixels
    bool blended;   // the quad's edge shows a pixel between its colour and the background
  };
  const Case cases[] = {{1.0f, {540, 960}, false},
                        {0.75f, {405, 720}, true},
                        {0.5f, {270, 480}, true},
                        {0.2f, {270, 480}, true}};  // never below half
  Quad("red", {0, 0, 5}, 2.0f, Color(1, 0, 0, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    renderer->options.sceneScale = c.share;
    Render();
    EXPECT_EQ(renderer->sceneSize().x, c.drawn.x);
    EXPECT_EQ(renderer->sceneSize().y, c.drawn.y);
    ExpectNear(AtWorld({0, 0, 5}), {255, 0, 0}, 2, "the quad's middle");
    ExpectNear(AtWorld({0.9f, 0.9f, 5}), {255, 0, 0}, 2, "just inside its corner");
    ExpectNear(AtWorld({1.1f, 1.1f, 5}), {0, 0, 0}, 2, "just outside it");
    // Along a row through the middle, from inside the quad out past its right edge.
    Vector3 inside = camera->WorldToScreenPoint({0.5f, 0, 5}), outside = camera->WorldToScreenPoint({1.5f, 0, 5});
    bool between = false;
    for (int x = static_cast<int>(inside.x); x <= static_cast<int>(outside.x); ++x) {
      Rgb p = At(x, static_cast<int>(inside.y));
      between = between || (p.r > 20 && p.r < 235);
    }
    EXPECT_EQ(between, c.blended);
  }
}

TEST(RenderScale, FollowsTheFrameRateDownToHalfAndTriesFullSizeAgain) {
  struct Case {
    const char* name;
    std::function<void(RenderScale&)> frames;
    float scale;
  };
  auto feed = [](RenderScale& s, int n, double seconds) {
    for (int i = 0; i < n; ++i) s.AddFrame(seconds);
  };
  const double fast = 1.0 / 90, slow = 1.0 / 40;
  const Case cases[] = {
      {"at the rate", [&](RenderScale& s) { feed(s, 600, 1.0 / 60); }, 1.0f},
      {"a single slow frame", [&](RenderScale& s) { feed(s, 19, 1.0 / 60), feed(s, 1, 0.05), feed(s, 100, 1.0 / 60); }, 1.0f},
      {"a hitch: one step, not half", [&](RenderScale& s) { feed(s, 19, 1.0 / 60), feed(s, 1, 2.0); }, 0.875f},
      // 1/40 s against 1/60: the share that holds is sqrt(40/60) = 0.82, a whole step under it 0.75.
      {"slow for a moment", [&](RenderScale& s) { feed(s, 20, slow); }, 0.75f},
      {"a little slow for a moment: one step", [&](RenderScale& s) { feed(s, 20, 1.0 / 52); }, 0.875f},
      {"twice too slow: in one window", [&](RenderScale& s) { feed(s, 20, 2.0 / 60); }, 0.625f},
      {"four times too slow: half at once", [&](RenderScale& s) { feed(s, 20, 4.0 / 60); }, 0.5f},
      {"slow for long", [&](RenderScale& s) { feed(s, 2000, slow); }, 0.5f},
      {"slow, then fast", [&](RenderScale& s) { feed(s, 2000, slow), feed(s, 600, fast); }, 1.0f},
      {"slow, then holding the rate but no more", [&](RenderScale& s) {
         feed(s, 80, slow);  // down to 0.5 in three windows
         feed(s, 60, 1.0 / 60);  // holds three windows: one step up is tried
       }, 0.625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderScale s;
    c.frames(s);
    EXPECT_FLOAT_EQ(s.scale(), c.scale);
  }
}

TEST(RenderScale, ATryThatMissesTheRateWaitsLongerBeforeTheNext) {
  RenderScale s;
  for (int i = 0; i < 20; ++i) s.AddFrame(1.0 / 52);  // one step down
  ASSERT_FLOAT_EQ(s.scale(), 0.875f);
  // At this size frames hold the rate; at full size they do not.
  auto run = [&](int frames) {
    int tries = 0;
    for (int i = 0; i < frames; ++i) {
      float before = s.scale();
      s.AddFrame(s.scale() > 0.9f ? 1.0 / 40 : 1.0 / 60);
      tries += s.scale() > before;
    }
    return tries;
  };
  int early = run(20 * 30), late = run(20 * 30);
  EXPECT_GT(early, late) << "each missed try doubles the wait";
  EXPECT_GE(late, 1) << "it keeps trying";
  EXPECT_LE(s.scale(), 1.0f);
  EXPECT_GE(s.scale(), 0.875f) << "a missed try goes back to the size that held, not below it";
}

}  // namespace
