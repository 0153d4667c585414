// The front-end widgets: fades, the self-closing panel on real time, the click sound, the wobbling
// figure, the bobbing and pulsing elements, the gift panel's slider, and the outline highlight as the
// renderer draws it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_test_support.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/outline.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "game/frontend/ButtonClick.hpp"
#include "game/frontend/CheckTouch.hpp"
#include "game/frontend/ConstantHighlighting.hpp"
#include "game/frontend/FadeEffect.hpp"
#include "game/frontend/SFXManager.hpp"
#include "game/frontend/UILabelBounce.hpp"
#include "game/frontend/UIScaler.hpp"
#include "game/frontend/kapatma.hpp"
#include "game/frontend/menu_adam.hpp"

using namespace engine;
using engine::testing::Rgb;

namespace {

// Tests small front-end components by building an object, stepping the World by fixed amounts and
// reading the state they leave behind. Nothing sleeps: time moves only through the frame length
// passed in, so each duration is a count of frames. Physics steps can also be run by hand, apart
// from frames, for the slider that drains in them. The last test uses the render fixture instead
// and judges the outline by the pixels drawn.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Log::SetConsole(false);
  }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  World world;
  LogCapture log;
};

TEST_F(Widgets, FadesRunLinearlyRestartFromZeroOnFadeInAndHideWhenFadedOut) {
  GameObject* o = world.CreateObject("Dialog");
  auto* group = o->AddComponent<CanvasGroup>();
  auto* fade = o->AddComponent<FadeEffect>();
  fade->canvasGroup = Ref<CanvasGroup>(group);
  fade->fadeDuration = 0.5f;
  fade->FadeOut();
  // 12 steps of 0.02 s make 0.24 s of the 0.5 s fade, so alpha should be near 0.52.
  Frames(12, 0.02f);  // about half way
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  fade->FadeIn();  // stops the fade-out, starts again from nothing
  // Checked without a frame in between: the first step of the fade runs inside FadeIn() itself and
  // does not go on from the half-faded value.
  EXPECT_LT(group->alpha, 0.05f);
  // 0.6 s, a little more than the fade needs.
  Frames(30, 0.02f);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_FALSE(fade->fading());
  fade->FadeOut();
  Frames(30, 0.02f);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(o->activeSelf()) << "a finished fade-out hides the object";

  fade->fadeDuration = 0.0f;
  // The object is still hidden by the fade-out above, and FadeIn() must reach full alpha from
  // there within the call.
  fade->FadeIn();
  EXPECT_EQ(group->alpha, 1.0f) << "a fade of no duration sets its target on its first step";
}

TEST_F(Widgets, TheSelfClosingPanelWaitsRealTimeEachTimeItIsShown) {
  GameObject* o = world.CreateObject("Toast");
  o->SetActive(false);
  // Real time here means the unscaled frame length, not the wall clock. 80 frames give 1.33 s,
  // short of the 1.5 s, and 12 more make 1.53 s. The second round shows that the wait starts
  // afresh on each show.
  o->AddComponent<kapatma>()->speed = 1.5f;
  Time::timeScale = 0.0f;  // the game frozen: the panel still closes
  for (int show = 0; show < 2; ++show) {
    SCOPED_TRACE(show);
    o->SetActive(true);
    Frames(80);  // 1.33 s
    EXPECT_TRUE(o->activeSelf());
    Frames(12);
    EXPECT_FALSE(o->activeSelf());
  }
}

TEST_F(Widgets, ButtonsWithButtonClickPlayTheButtonSound) {
  AudioAssets assets;
  // The length is how the test recognises the clip later, so it has to match the 0.05 s checked
  // after the click.
  assets.WriteTone("ButtonSFX", 0.05);
  GameObject* o = world.CreateObject("Button");
  auto* button = o->AddComponent<Button>();
  o->AddComponent<ButtonClick>();
  SFXManager::Instance()->Init();
  Frames(1);  // ButtonClick hooks itself in before its first frame
  EXPECT_FALSE(SFXManager::Instance()->sfxClip);
  button->Click();
  ASSERT_TRUE(SFXManager::Instance()->sfxClip);
  EXPECT_NEAR(SFXManager::Instance()->sfxClip->length(), 0.05, 0.01) << "the ButtonSFX tone";

  GameObject* bare = world.CreateObject("NotAButton");
  // Without a Button beside it, the component must log one error that names the object, so the
  // faulty one can be found in a scene.
  bare->AddComponent<ButtonClick>();
  Frames(1);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("NotAButton"), std::string::npos);
}

TEST_F(Widgets, TheMenuFigureGetsANewSpringEveryFourSecondsFromTwo) {
  Random::InitState(7);
  GameObject* o = world.CreateObject("adam");
  o->AddComponent<Rigidbody>();
  auto* hinge = o->AddComponent<HingeJoint>();
  // The spring, damper and target all differ from what the component sets, so each change shows
  // up.
  hinge->SetSpring({5, 3, 20});
  o->AddComponent<menu_adam>();
  Frames(110);  // 1.83 s
  EXPECT_EQ(hinge->spring().spring, 5.0f);
  std::vector<float> springs;
  for (int i = 0; i < 60 * 20; ++i) {
    float before = hinge->spring().spring;
    world.Frame(1.0f / 60);
    // A change is seen by comparing the value before and after a frame. At i = 15 the time is 126
    // / 60 = 2.1 s; if nothing has changed by then, the old 5 is recorded and fails the lower
    // bound of 30 below.
    if (hinge->spring().spring != before || (i == 15 && springs.empty())) springs.push_back(hinge->spring().spring);
  }
  // Changes at 2, 6, 10, 14 and 18 s make five. Asking for four leaves room for a draw equal to
  // the one before it, which the comparison cannot see.
  EXPECT_GE(springs.size(), 4u);
  for (float s : springs) {
    EXPECT_GE(s, 30.0f);
    EXPECT_LE(s, 89.0f);
    EXPECT_EQ(s, std::floor(s)) << "a whole number";
  }
  EXPECT_EQ(hinge->spring().damper, 0.0f);
  EXPECT_EQ(hinge->spring().targetPosition, 0.0f);
}

TEST_F(Widgets, BobbingAndPulsingFollowGameTime) {
  GameObject* label = world.CreateObject("Label");
  auto* rect = label->AddComponent<RectTransform>();
  // Placed before the first frame, because the bobbing swings around the position the label starts
  // from.
  rect->anchoredPosition = {100, 200};
  auto* bounce = label->AddComponent<UILabelBounce>();
  bounce->bounceHeight = 10;
  bounce->bounceSpeed = 3;
  GameObject* pulse = world.CreateObject("Pulse");
  pulse->transform().SetLocalScale({2, 2, 2});
  auto* scaler = pulse->AddComponent<UIScaler>();
  scaler->scaleFactor = 1.5f;
  scaler->speed = 2;
  for (int i = 0; i < 90; ++i) {
    world.Frame(1.0f / 60);
    double t = Time::time;
    EXPECT_NEAR(rect->anchoredPosition.y, 200 + 10 * std::sin(t * 3), 1e-3) << t;
    EXPECT_EQ(rect->anchoredPosition.x, 100);
    float p = UIScaler::Triangle(t * 2);
    // The pulse multiplies the object's own scale of 2 and does not replace it: at p = 1 it is 2 *
    // 1.5 = 3, and at p = 0 it is back to 2.
    EXPECT_NEAR(pulse->transform().localScale().x, 2 * (1 + p * 0.5f), 1e-4) << t;
  }
  struct Case {
    double phase;
    // The wave rises from 0 to 1 and falls back over a phase of 2. A phase of 3.25 is 1.25 into
    // the second round, a quarter of the way down, which gives 0.75.
    float p;
  } cases[] = {{0, 0}, {0.5, 0.5f}, {1, 1}, {1.5, 0.5f}, {2, 0}, {3.25, 0.75f}};
  for (Case c : cases) EXPECT_NEAR(UIScaler::Triangle(c.phase), c.p, 1e-6) << c.phase;
}

TEST_F(Widgets, TheGiftSliderDrainsEachPhysicsStepAndEachTapRaisesIt) {
  GameObject* o = world.CreateObject("Gift");
  auto* slider = o->AddComponent<Slider>();
  auto* gift = o->AddComponent<CheckTouch>();
  gift->slider = Ref<Slider>(slider);
  Frames(1);
  EXPECT_EQ(CheckTouch::Instance(), gift);
  for (int i = 0; i < 3; ++i) gift->TouchCheck();
  // Each tap adds 0.1, and no physics step runs between these taps to drain it.
  EXPECT_NEAR(slider->value(), 0.3f, 1e-5);
  EXPECT_TRUE(gift->isAd);
  // Steps physics alone, so the drain can be counted exactly: 10 steps of 0.005 take 0.3 down to
  // 0.25. The 100 steps below would take off 0.5, more than is left.
  for (int i = 0; i < 10; ++i) world.FixedStepOnce();
  EXPECT_NEAR(slider->value(), 0.25f, 1e-5) << "0.005 a step";
  for (int i = 0; i < 100; ++i) world.FixedStepOnce();
  EXPECT_EQ(slider->value(), 0.0f) << "the slider stops at 0";
  for (int i = 0; i < 15; ++i) gift->TouchCheck();
  EXPECT_EQ(slider->value(), 1.0f) << "and at 1";
  EXPECT_TRUE(gift->isGet);
  int closed = 0;
  // Set only after isGet has become true, and it still runs, so the panel looks the action up when
  // it closes.
  gift->action = [&] { ++closed; };
  Frames(70);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(gift->isDone);
  EXPECT_FALSE(o->activeSelf());

  o->SetActive(true);  // shown again, it starts over and can close again
  EXPECT_FALSE(gift->isDone);
  EXPECT_FALSE(gift->isGet);
  EXPECT_EQ(slider->value(), 0.0f);
  // Seven taps from zero are enough to make the panel close; the slider does not have to be full.
  for (int i = 0; i < 7; ++i) gift->TouchCheck();
  Frames(70);
  EXPECT_EQ(closed, 2);
}

class Highlight : public engine::testing::RenderTest {};

TEST_F(Highlight, AConstantCyanOutlineIsDrawnAroundTheSilhouetteFromTheFirstFrame) {
  MeshRenderer* quad = Quad("target", {0, 0, 5}, 1.0f, Color(1, 0, 0, 1));
  quad->SetMeshName("sphere");  // a closed surface: its silhouette is what gets the outline
  Render();
  Vector3 centre = camera->WorldToScreenPoint({0, 0, 5});
  int cy = static_cast<int>(centre.y), cx = static_cast<int>(centre.x);
  // Walks the sphere's middle row from the left edge towards its centre and returns the first
  // pixel brighter than the dark background, with its column. A column of -1 means nothing was
  // lit.
  auto firstLit = [&] {
    for (int x = 0; x < cx; ++x) {
      Rgb p = At(x, cy);
      if (p.r + p.g + p.b > 60) return std::pair{x, p};
    }
    return std::pair{-1, Rgb{0, 0, 0}};
  };
  auto [plainEdge, plain] = firstLit();
  // Rules out both -1, nothing drawn, and 0, where the background itself would count as lit.
  ASSERT_GT(plainEdge, 0);
  EXPECT_GT(plain.r, 200) << "without the highlight the edge is the red surface";

  auto* highlight = quad->gameObject().AddComponent<ConstantHighlighting>();
  Render();
  ASSERT_NE(highlight->outline(), nullptr);
  EXPECT_EQ(highlight->outline()->color.g, 1.0f);
  auto [edge, rim] = firstLit();
  // The first lit column moves to the left because the outline adds pixels beyond the sphere. Low
  // red with high green and blue is the cyan of the rim.
  EXPECT_LT(edge, plainEdge) << "the outline lies outside the silhouette";
  EXPECT_LT(rim.r, 60);
  EXPECT_GT(rim.g, 200);
  EXPECT_GT(rim.b, 200);
  engine::testing::ExpectNear(AtWorld({0, 0, 5}), {255, 0, 0}, 10, "the object itself");
}

}  // namespace
