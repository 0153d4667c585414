// Renders the demo scene headless through the offscreen window and checks coarse expectations at pixels
// found from the scene itself: the lit capsule, its shadow on the floor, the label's glyphs and the bar.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input.hpp"

using namespace engine;

namespace {

struct Pixel {
  int r, g, b;
  // Integer brightness with weights of 3, 6 and 1 tenths. Pure green at 255 gives 153, pure red
  // 76.
  int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

// Every test gets a freshly loaded and rendered scene. SetUp leaves the finished image in pixels,
// and the helpers turn world points or UI paths into positions to sample in it.
class DemoScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time and input are static state, so they are reset to keep an earlier test from affecting
    // this frame.
    Time::Reset();
    Input::Reset();
    std::vector<std::string> faults;
    ASSERT_TRUE(ProjectSettings::Get().Load(Assets::root() + "/project.json", faults));
    std::string error;
    window = Window::Create({540, 960, "demo", true, true}, &error);
    ASSERT_TRUE(window) << error;
    world = std::make_unique<World>();
    world->service<EventSystem>();
    renderer = &world->service<Renderer>();
    ASSERT_TRUE(renderer->Initialise(*window, &error)) << error;
    auto loaded = SceneFile::Load(Assets::ScenePath("render_demo"));
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    std::vector<GameObject*> roots;
    for (auto& root : loaded.roots) roots.push_back(world->Adopt(std::move(root), &world->activeScene()));
    world->Activate(roots);
    // One step of the world runs before drawing, and the pixels are read only after Render has
    // produced the image.
    world->Frame(1.0f / 60.0f);
    renderer->Render();
    ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
    // Saving the picture is optional and happens only when the variable is set.
    if (const char* dir = std::getenv("BRAWL_SCREENSHOT_DIR")) renderer->SaveScreenshot(std::string(dir) + "/render_demo.png");
  }
  void TearDown() override {
    // The world goes first because its renderer service was initialised on the window. The
    // renderer pointer must not be used after this.
    world.reset();
    window.reset();
  }
  /// Pixel at window coordinates (origin bottom left).
  Pixel At(Vector2 p) const {
    // Image rows run from the top while p counts from the bottom, so y is flipped: at height 960,
    // y = 0 reads row 959. Points outside the image are clamped to its edge.
    int x = std::clamp(static_cast<int>(p.x), 0, width - 1), y = std::clamp(height - 1 - static_cast<int>(p.y), 0, height - 1);
    // Four bytes per pixel, of which the fourth is ignored.
    const uint8_t* px = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {px[0], px[1], px[2]};
  }
  // The parameter hides the world member inside this function. Depth is dropped.
  Vector2 Project(Vector3 world) const {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The path must name an existing object with a centre, since neither result is checked before
  // use.
  Vector2 CentreOf(const char* path) const {
    auto c = world->service<EventSystem>().ReferenceCentreOf(*world->Find(path));
    return Canvas::ReferenceToScreen(*c);
  }

  // Declared before world so that destruction in reverse order also releases the world first, as
  // when SetUp stops early.
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  // Owned by the world as a service, not by the fixture.
  Renderer* renderer = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(DemoScreenshot, CapsuleIsLitRedAndCastsAShadowOnTheFloor) {
  EXPECT_EQ(width, 540);
  EXPECT_EQ(height, 960);
  Pixel capsule = At(Project({0, 1, 0}));
  EXPECT_GT(capsule.r, capsule.g + 60) << "the capsule's red material";
  EXPECT_GT(capsule.r, 120) << "lit, not black";

  // The shadow falls where the sun's ray through the capsule's middle meets the floor.
  Vector3 sunDir = world->FindObjectOfType<Light>()->transform().forward();
  Vector3 centre{0, 0.9f, 0};
  // Follows the ray from the centre down to y = 0. With sunDir.y = -0.5 the factor is 0.9 / -0.5 =
  // -1.8, so the point moves 1.8 along the ray and drops exactly 0.9. The sun must not be
  // horizontal.
  Vector3 shadowPoint = centre - sunDir * (centre.y / sunDir.y);
  Vector3 litPoint = Vector3{-shadowPoint.x, 0, -shadowPoint.z} * 1.0f;  // the far side of the capsule
  Pixel shadow = At(Project(shadowPoint)), lit = At(Project(litPoint));
  // The margin of 30 brightness steps keeps small shading differences from passing as a shadow.
  EXPECT_LT(shadow.luma() + 30, lit.luma()) << "shadow " << shadow.luma() << " lit floor " << lit.luma();
  EXPECT_GT(lit.g, lit.b) << "the floor's green";
}

TEST_F(DemoScreenshot, LabelShowsGlyphsAndTheBarIsHalfFull) {
  Vector2 label = CentreOf("Canvas/Score/Label");
  int bright = 0;
  // Samples every second pixel of a 360 by 40 window-pixel area around the label's centre, 3801
  // points in all, so 40 bright ones need only thin strokes.
  for (int dx = -180; dx <= 180; dx += 2)
    for (int dy = -20; dy <= 20; dy += 2) bright += At(label + Vector2(dx, dy)).luma() > 200 ? 1 : 0;
  EXPECT_GT(bright, 40) << "white letters on the dark panel";
  // Thirty pixels above the centre is outside the rows sampled for letters, so this reads the
  // background.
  Pixel panel = At(label + Vector2(0, 30));
  EXPECT_LT(panel.luma(), 90) << "the panel behind the letters";

  Vector2 bar = CentreOf("Canvas/Bar");
  // At 540 by 960 the scale is 0.5, so this is 400 * 0.5 * 0.5 = 100 window pixels. Sampling that
  // far to either side of the centre stays clear of the fill's edge in the middle.
  float quarter = 400 * Canvas::ScaleFactor() * 0.5f;
  Pixel filled = At(bar - Vector2(quarter, 0)), empty = At(bar + Vector2(quarter, 0));
  EXPECT_GT(filled.g, filled.r + 60) << "the left half is the green fill";
  EXPECT_LT(empty.g, 110) << "the right half shows the dark track";
}

}  // namespace
