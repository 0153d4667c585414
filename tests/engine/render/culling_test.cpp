// Meshes outside the camera's view are not drawn, but still cast shadows into it; meshes outside the
// sun's shadow volume are left out of the shadow pass too.

#include "tests/engine/render/render_fixture.hpp"

#include "engine/render/frustum.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_math.hpp"

using namespace engine;
using namespace engine::testing;

namespace {

TEST(Frustum, RejectsOnlySpheresWhollyOutsideAPlane) {
  glm::mat4 viewProj = rmath::Perspective(60, 1, 1, 50) * rmath::View({0, 0, 0}, Quaternion::identity());
  const Frustum f(viewProj);
  struct Case {
    glm::vec3 centre;
    float radius;
    bool inside;
  };
  const Case cases[] = {
      {{0, 0, 10}, 0.1f, true},    {{0, 0, -5}, 1.0f, false},  // in front, behind
      {{0, 0, -5}, 6.0f, true},                                // behind but reaching forward past the near plane
      {{0, 0, 60}, 5.0f, false},   {{0, 0, 60}, 12.0f, true},  // beyond the far plane, or reaching into it
      {{20, 0, 10}, 1.0f, false},  {{20, 0, 10}, 14.0f, true}, // off to the side, or overlapping the edge
      {{0, -20, 10}, 1.0f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(f.Intersects(c.centre, c.radius), c.inside)
        << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
}

class Culling : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    camera->transform().SetPosition({0, 5, -5});
    camera->transform().SetLocalEulerAngles({45, 0, 0});
    GameObject* sun = world->CreateObject("sun");
    sun->transform().SetLocalEulerAngles({90, 0, 0});  // straight down
    sun->AddComponent<Light>()->shadowStrength = 1.0f;
    auto* floor = world->CreateObject("floor")->AddComponent<MeshRenderer>();
    floor->SetMeshName("plane");
    box = world->CreateObject("box");
    box->transform().SetLocalScale({2, 1, 2});
    box->AddComponent<MeshRenderer>();
  }
  int Luma(Rgb c) const { return (c.r * 3 + c.g * 6 + c.b) / 10; }
  GameObject* box = nullptr;
};

TEST_F(Culling, OffscreenMeshesCastShadowsWithoutBeingDrawn) {
  box->transform().SetPosition({0, 1, -30});  // behind the camera, outside the shadow volume
  Render();
  int unseenCalls = renderer->stats().drawCalls;
  Rgb lit = AtWorld({0, 0, 0});

  box->transform().SetPosition({0, 12, 0});  // overhead, above the view, between the sun and the floor
  Vector3 s = camera->WorldToScreenPoint({0, 12, 0});
  ASSERT_TRUE(s.z < 0 || s.y > height) << "the box must be out of view";
  Render();
  EXPECT_EQ(renderer->stats().drawCalls, unseenCalls + 1) << "drawn into the shadow map only";
  Rgb shadowed = AtWorld({0, 0, 0});
  EXPECT_LT(Luma(shadowed), Luma(lit) * 3 / 4) << "the box's shadow falls on the floor";

  box->transform().SetPosition({0, 0.5f, 0});  // in view: drawn twice
  Render();
  EXPECT_EQ(renderer->stats().drawCalls, unseenCalls + 2);
}

}  // namespace
