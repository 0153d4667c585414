// 3D labels over or among the scene: a name label shows through a wall, a painted-on label is hidden by
// what stands in front of it and shows when nothing does.

#include "tests/engine/render/render_fixture.hpp"

#include "engine/render/text_mesh_3d.hpp"

using namespace engine;
using namespace engine::testing;

namespace {

class LabelDepth : public RenderTest {
 protected:
  /// Bright pixels in a box around where a world point lands.
  int BrightPixelsAround(Vector3 p, int half) const {
    Vector3 s = camera->WorldToScreenPoint(p);
    int count = 0;
    for (int y = static_cast<int>(s.y) - half; y <= static_cast<int>(s.y) + half; ++y)
      for (int x = static_cast<int>(s.x) - half; x <= static_cast<int>(s.x) + half; ++x) {
        Rgb c = At(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
        count += c.r > 200 && c.g > 200 && c.b > 200;
      }
    return count;
  }
};

TEST_F(LabelDepth, OnlyLabelsDrawnOnTopShowThroughNearerGeometry) {
  struct Case {
    bool drawOnTop;
    float labelZ;
    bool visible;
  };
  const Case cases[] = {
      {true, 8.0f, true},    // behind the wall, drawn over it
      {false, 8.0f, false},  // behind the wall, hidden
      {false, 3.0f, true},   // in front of the wall
      {true, 3.0f, true},
  };
  Quad("backdrop", {0, 0, 20}, 40.0f, Color(0.1f, 0.1f, 0.3f, 1));
  Quad("wall", {0, 0, 5}, 3.0f, Color(0.2f, 0.2f, 0.2f, 1));
  GameObject* o = world->CreateObject("label");
  auto* label = o->AddComponent<TextMesh3D>();
  label->text = "WWW";
  label->color = Color::white();
  label->outlineColor = Color(0, 0, 0, 0);
  for (const Case& c : cases) {
    label->drawOnTop = c.drawOnTop;
    label->characterSize = 0.08f * c.labelZ;  // the same size on screen at both distances
    o->transform().SetPosition({0, 0, c.labelZ});
    Render();
    int bright = BrightPixelsAround({0, 0, c.labelZ}, 40);
    std::string what = std::string(c.drawOnTop ? "on top" : "in the scene") + " at z " + std::to_string(c.labelZ);
    if (c.visible) EXPECT_GT(bright, 100) << what;
    else EXPECT_EQ(bright, 0) << what;
  }
}

}  // namespace
