// An Outline rings the silhouette of the meshes at or below it at a constant pixel width: the ring is as
// wide near as far, closed round a box's corners, never drawn across the outlined meshes themselves and
// hidden by what stands in front.

#include "tests/engine/render/render_fixture.hpp"

#include "engine/render/outline.hpp"

using namespace engine;
using namespace engine::testing;

namespace {

class OutlineTest : public RenderTest {
 protected:
  /// An unlit box of `size` at `at`, under `parent` when given.
  GameObject* Box(const char* name, Vector3 at, float size, Color color, GameObject* parent = nullptr) {
    MeshRenderer* r = Quad(name, at, size, color);
    r->SetMeshName("box");
    r->transform().SetLocalScale({size, size, size});
    if (parent) r->transform().SetParent(&parent->transform(), true);
    return &r->gameObject();
  }
  GameObject* Outlined(const char* name, float width = 4.0f) {
    GameObject* o = world->CreateObject(name);
    auto* outline = o->AddComponent<Outline>();
    outline->color = Color(1, 1, 1, 1);
    outline->width = width;
    return o;
  }
  bool White(int x, int y) const {
    Rgb c = At(x, y);
    return c.r > 200 && c.g > 200 && c.b > 200;
  }
  /// Outline pixels met going right from window column `x` on row `y`, up to the first other pixel.
  int RingWidthRightOf(int x, int y) const {
    while (x < width && !White(x, y)) ++x;
    int n = 0;
    while (x < width && White(x, y)) ++x, ++n;
    return n;
  }
  Vector3 Screen(Vector3 p) const { return camera->WorldToScreenPoint(p); }
};

TEST_F(OutlineTest, TheRingIsAsWideNearAsFar) {
  struct Case {
    Vector3 at;
    float size, width;
  } cases[] = {{{-0.6f, 0, 4}, 0.5f, 4}, {{1.5f, 0, 14}, 1.5f, 4}, {{0, 1.2f, 6}, 0.6f, 7}};
  for (const Case& c : cases) {
    GameObject* ball = Box("ball", c.at, c.size, Color(1, 0, 0, 1), Outlined("outlined", c.width));
    ball->GetComponent<MeshRenderer>()->SetMeshName("sphere");
  }
  Render();
  for (const Case& c : cases) {
    // Scanned from just inside the ball's right edge on the row through its centre.
    Vector3 edge = Screen(c.at + Vector3(c.size * 0.5f, 0, 0));
    EXPECT_NEAR(RingWidthRightOf(static_cast<int>(edge.x) - 3, static_cast<int>(edge.y)), c.width, 1)
        << "ball at depth " << c.at.z;
  }
}

TEST_F(OutlineTest, TheRingStaysClosedRoundABoxsCorners) {
  const Vector3 at{0, 0, 6};
  Box("box", at, 1.0f, Color(1, 0, 0, 1), Outlined("outlined"));
  Render();
  // Just outside each corner of the front face, diagonally: where a shell pushed along each face's own
  // normal leaves a gap.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      Vector3 corner = Screen(at + Vector3(0.5f * sx, 0.5f * sy, -0.5f));
      EXPECT_TRUE(White(static_cast<int>(corner.x + 2 * sx), static_cast<int>(corner.y + 2 * sy)))
          << "corner " << sx << ", " << sy;
    }
}

TEST_F(OutlineTest, NoLineCrossesTheOutlinedMeshesOrWhatStandsInFront) {
  GameObject* outlined = Outlined("outlined");
  Box("back", {0, 0, 8}, 2.0f, Color(0, 1, 0, 1), outlined);
  Box("front", {-0.4f, -0.4f, 6}, 0.8f, Color(1, 0, 0, 1), outlined);
  Box("blocker", {0.55f, 0, 4}, 0.6f, Color(0, 0, 1, 1));
  Render();
  // Along a row through the front box into the back one, and through the blocker standing before the
  // back box's right edge: every pixel is one of the meshes' own colours.
  struct Case {
    Vector3 from, to;
    const char* what;
  } cases[] = {
      {{-0.6f, -0.4f, 5.6f}, {0.6f, -0.4f, 7}, "front box over the back box"},
      {{0.35f, 0, 3.7f}, {0.75f, 0, 3.7f}, "blocker in front of the ring"},
  };
  for (const Case& c : cases) {
    Vector3 a = Screen(c.from), b = Screen(c.to);
    int white = 0;
    for (int x = static_cast<int>(a.x); x <= static_cast<int>(b.x); ++x) white += White(x, static_cast<int>(a.y));
    EXPECT_EQ(white, 0) << c.what;
  }
  // The ring is still there round the outside.
  Vector3 left = Screen({-1, 0.5f, 7});
  EXPECT_NEAR(RingWidthRightOf(static_cast<int>(left.x) - 10, static_cast<int>(left.y)), 4, 1);
}

}  // namespace
