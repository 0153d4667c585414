/*
 * Lets a test place objects before a camera, draw one frame and ask for the colour at a pixel or
 * at a point in the world. Render runs the frame and copies the picture into pixels, width and
 * height, which At and AtWorld read, so Render has to come first and again after any change to the
 * scene. The fixture owns the window, the world and the materials; renderer and camera are plain
 * pointers into the world.
 */
#pragma once
// An offscreen 540 x 960 window and a world with a camera at the origin looking along +Z, for tests that
// read back rendered pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/world.hpp"

namespace engine::testing {

struct Rgb {
  int r, g, b;
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    std::string error;
    window = Window::Create({540, 960, "render test", true, true}, &error);
    // A failed ASSERT in SetUp keeps the test body from running, but TearDown still runs, with
    // whatever had been created by then.
    ASSERT_TRUE(window) << error;
    world = std::make_unique<World>();
    renderer = &world->service<Renderer>();
    ASSERT_TRUE(renderer->Initialise(*window, &error)) << error;
    camera = world->CreateObject("camera")->AddComponent<Camera>();
    camera->backgroundColor = Color(0, 0, 0, 1);
    camera->fieldOfView = 60.0f;
  }
  void TearDown() override {
    materials.clear();
    // The world goes before the window, because its renderer was initialised on that window.
    world.reset();
    window.reset();
  }

  /// A flat-coloured (unlit) quad facing the camera, `size` metres square, centred at `at`.
  MeshRenderer* Quad(const char* name, Vector3 at, float size, Color color) {
    GameObject* o = world->CreateObject(name);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale({size, size, 1});
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMeshName("quad");
    r->castShadows = r->receiveShadows = false;
    // Each material has its own allocation, so the raw pointer given to the renderer stays valid
    // when the vector grows.
    materials.push_back(std::make_unique<Material>(color));
    materials.back()->unlit = true;
    r->SetSharedMaterial(materials.back().get());
    return r;
  }

  void Render() {
    world->Frame(1.0f / 60.0f, {}, [this] { renderer->Render(); });
    ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
    // With the variable set, the picture is saved under the test's name, so a later Render in the
    // same test replaces the earlier one.
    if (const char* dir = std::getenv("BRAWL_SCREENSHOT_DIR"))
      renderer->SaveScreenshot(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                               ".png");
  }
  /// Pixel at window coordinates, origin bottom left.
  Rgb At(int x, int y) const {
    // Rows are stored from the top, four bytes a pixel, so y is turned over: in a picture 960
    // high, y = 0 reads row 959. The coordinates must lie inside the window.
    const uint8_t* p = &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  /// Pixel where a world point lands.
  Rgb AtWorld(Vector3 p) const {
    Vector3 s = camera->WorldToScreenPoint(p);
    return At(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  Renderer* renderer = nullptr;
  Camera* camera = nullptr;
  std::vector<std::unique_ptr<Material>> materials;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

inline void ExpectNear(Rgb actual, Rgb expected, int tolerance, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

}  // namespace engine::testing
