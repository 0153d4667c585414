// The F1 overlay: toggled by the key, drawn over the scene, and drawing one-frame debug lines.

#include "tests/engine/render/render_fixture.hpp"

#include <SDL2/SDL.h>

#include "engine/render/debug_draw.hpp"
#include "engine/render/developer_overlay.hpp"

using namespace engine;
using namespace engine::testing;

namespace {

class Overlay : public RenderTest {
 protected:
  void PressF1() {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_F1;
    SDL_PushEvent(&ev);
    window->PumpEvents();
  }
  /// A one-pixel line may land on either row next to the centre line.
  int GreenestAcrossTheMiddle() const {
    int best = 0;
    for (int y = height / 2 - 2; y <= height / 2 + 2; ++y) best = std::max(best, At(width / 2, y).g);
    return best;
  }
  /// Pixels in the top-left corner (where the overlay opens) that are not the background.
  int CornerPixelsDrawn() const {
    int n = 0;
    for (int y = height - 120; y < height - 20; ++y)
      for (int x = 20; x < 200; ++x) {
        Rgb c = At(x, y);
        n += std::abs(c.r - 200) + std::abs(c.g - 40) + std::abs(c.b - 40) > 60;
      }
    return n;
  }
};

TEST_F(Overlay, F1TogglesThePanelOverTheScene) {
  camera->backgroundColor = Color(200 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1);
  DeveloperOverlay* overlay = renderer->developerOverlay();
  ASSERT_NE(overlay, nullptr);
  overlay->SetVisible(false);
  Render();
  EXPECT_EQ(CornerPixelsDrawn(), 0);

  PressF1();
  EXPECT_TRUE(overlay->visible());
  Render();
  Render();  // the panel sizes itself to its contents over its first frames
  EXPECT_GT(CornerPixelsDrawn(), 180 * 100 / 2) << "the panel covers the corner";

  PressF1();
  EXPECT_FALSE(overlay->visible());
  Render();
  EXPECT_EQ(CornerPixelsDrawn(), 0);
}

TEST_F(Overlay, DebugLinesDrawForOneFrame) {
  renderer->developerOverlay()->SetVisible(false);
  DebugDraw::Line({-1, 0, 5}, {1, 0, 5}, Color(0, 1, 0, 1));
  Render();
  EXPECT_GT(GreenestAcrossTheMiddle(), 200);
  Render();
  EXPECT_LT(GreenestAcrossTheMiddle(), 40) << "a line lasts one frame";
}

}  // namespace
