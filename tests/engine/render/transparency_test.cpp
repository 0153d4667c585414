// Colours with alpha below one blend over what lies behind them, far to near, and hide nothing they are
// behind or in front of.

#include "tests/engine/render/render_fixture.hpp"

#include "engine/render/particle_system.hpp"

using namespace engine;
using namespace engine::testing;

namespace {

class Transparency : public RenderTest {};

TEST_F(Transparency, TranslucentMeshesBlendFarToNearOverTheOpaqueWorld) {
  // The nearer quad comes first in the hierarchy, so drawing in hierarchy order would get the blend wrong.
  Quad("near blue", {0, 0, 4}, 1.0f, Color(0, 0, 1, 0.5f));
  Quad("far green", {0, 0, 6}, 4.0f, Color(0, 1, 0, 0.5f));
  Quad("wall red", {0, 0, 8}, 20.0f, Color(1, 0, 0, 1));
  Quad("blocker white", {0.6f, 0, 3}, 1.0f, Color(1, 1, 1, 1));
  Quad("hidden blue", {0.6f, 0, 5}, 1.0f, Color(0, 0, 1, 0.5f));
  Render();

  ExpectNear(AtWorld({0, 3.5f, 8}), {255, 0, 0}, 2, "the opaque wall alone");
  ExpectNear(AtWorld({0, 1.5f, 6}), {128, 128, 0}, 3, "green at half over the wall");
  ExpectNear(AtWorld({0, 0, 4}), {64, 64, 128}, 3, "blue over green over the wall");
  ExpectNear(AtWorld({0.6f, 0, 3}), {255, 255, 255}, 2, "a translucent mesh behind an opaque one stays hidden");
}

TEST_F(Transparency, ATranslucentMeshWritesNoDepthSoLaterTranslucentOnesShowThrough) {
  // Same distance from the camera, so neither sorts before the other by depth; both must still show.
  Quad("wall", {0, 0, 8}, 20.0f, Color(0, 0, 0, 1));
  Quad("near", {-0.2f, 0, 4}, 1.0f, Color(1, 0, 0, 0.5f));
  Quad("behind", {0.2f, 0, 5}, 1.0f, Color(0, 1, 0, 0.5f));
  Render();
  Rgb overlap = AtWorld({0, 0, 4});
  EXPECT_GT(overlap.r, 100);
  EXPECT_GT(overlap.g, 40) << "the farther quad shows through the nearer one";
}

TEST_F(Transparency, MeshParticlesHonourTheirColoursAlpha) {
  Quad("wall", {0, 0, 8}, 20.0f, Color(0.2f, 0.4f, 0.9f, 1));
  GameObject* emitter = world->CreateObject("marker");
  emitter->transform().SetPosition({0, 0, 4});
  auto* ps = emitter->AddComponent<ParticleSystem>();
  ps->Clear();
  ps->renderMode = ParticleRenderMode::Mesh;
  ps->mesh = "sphere";
  ps->shape = ParticleShape::Point;
  ps->rateOverTime = 0;
  ps->startSpeed = {0, 0};
  ps->startSize = {1, 1};
  ps->startLifetime = {100, 100};
  ps->Emit(1);

  Render();
  Rgb wall = AtWorld({0, 2, 8});
  ps->startColor = ps->startColor2 = Color(0.9f, 0.9f, 0.1f, 1.0f);
  ps->Clear();
  ps->Emit(1);
  Render();
  Rgb solid = AtWorld({0, 0, 4});
  ps->startColor = ps->startColor2 = Color(0.9f, 0.9f, 0.1f, 0.5f);
  ps->Clear();
  ps->Emit(1);
  Render();
  Rgb half = AtWorld({0, 0, 4});

  ASSERT_GT(solid.r - wall.r, 60) << "the fixture needs the particle to stand out";
  ExpectNear(half, {(solid.r + wall.r) / 2, (solid.g + wall.g) / 2, (solid.b + wall.b) / 2}, 4,
             "half alpha lands halfway between the particle and the wall");
}

TEST_F(Transparency, EffectsInADrawnWorldRunFrameByFrame) {
  auto* ps = world->CreateObject("emitter")->AddComponent<ParticleSystem>();
  ps->Clear();
  ps->rateOverTime = 8;
  ps->startLifetime = {100, 100};
  ps->Play();
  for (int i = 0; i < 4; ++i) world->Frame(0.25f);
  EXPECT_EQ(ps->particleCount(), 8);
}

}  // namespace
