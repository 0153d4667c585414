// The fitted vertical field of view keeps the reference screen's horizontal view on narrower screens.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_fitter.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"

using namespace engine;

namespace {

// The tangent of half the vertical angle is the half height of the view at distance 1. Times the
// aspect it is the half width, the quantity the fitter must preserve.
float TanHalf(float degrees) { return std::tan(degrees * 0.5f * Mathf::Deg2Rad); }

TEST(CameraFitter, NarrowScreensWidenTheVerticalViewWiderOnesKeepIt) {
  CameraFitter fitter;
  fitter.fieldOfView = 50.0f;
  const float reference = 1080.0f / 1920.0f;
  struct Case {
    float aspect;
    bool widened;
  };
  const Case cases[] = {
      {reference, false}, {9.0f / 16.0f, false}, {1.0f, false}, {16.0f / 9.0f, false},
      {9.0f / 19.5f, true}, {9.0f / 21.0f, true}, {0.3f, true},
  };
  // At 9/19.5 the half height becomes tan(25°) * 0.5625 / 0.4615, about 0.568, which is a field of
  // view of about 59.2 degrees instead of 50.
  for (const Case& c : cases) {
    float fov = fitter.FittedFieldOfView(c.aspect);
    if (!c.widened) {
      EXPECT_FLOAT_EQ(fov, 50.0f) << "aspect " << c.aspect;
      continue;
    }
    EXPECT_GT(fov, 50.0f) << "aspect " << c.aspect;
    EXPECT_LT(fov, 180.0f) << "aspect " << c.aspect;
    EXPECT_NEAR(TanHalf(fov) * c.aspect, TanHalf(50.0f) * reference, 1e-5f)
        << "the horizontal view at aspect " << c.aspect << " is the reference one";
  }
  // A zero aspect can't be divided by, so the configured angle comes back unchanged.
  EXPECT_FLOAT_EQ(fitter.FittedFieldOfView(0.0f), 50.0f) << "no screen yet";
}

TEST(CameraFitter, AppliesToItsCameraAtTheScreensAspectEachFrame) {
  Time::Reset();
  World world;
  GameObject* o = world.CreateObject("camera");
  auto* camera = o->AddComponent<Camera>();
  auto* fitter = o->AddComponent<CameraFitter>();
  fitter->fieldOfView = 40.0f;
  Screen::SetSize({540, 1260});  // a tall phone, narrower than the reference
  world.Frame(1.0f / 60.0f);
  float tall = camera->fieldOfView;
  EXPECT_NEAR(TanHalf(tall) * (540.0f / 1260.0f), TanHalf(40.0f) * (1080.0f / 1920.0f), 1e-5f);

  fitter->SetFieldOfView(30.0f);  // e.g. a zoom driven by game code
  // 540/960 is exactly the reference 0.5625, so the camera gets the new angle unwidened. It also
  // shows that the earlier widening isn't carried over into the next frame.
  Screen::SetSize({540, 960});
  world.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f);
}

}  // namespace
