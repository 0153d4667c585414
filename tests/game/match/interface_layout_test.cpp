// The match interface as laid out on the reference screen: what can be shown together never overlaps,
// and the panels keep clear of the bands the camera frames fighters in (the chase shot's fighters, the
// winner of the win shot).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/match/Kamera_A.hpp"

using namespace engine;

namespace {

constexpr float kHeight = 1920;

class InterfaceLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    auto* prefab = SceneFile::Template("match/interface");
    ASSERT_TRUE(prefab && prefab->root());
    root = world.Instantiate(*prefab->root(), nullptr);
    ASSERT_NE(root, nullptr);
  }
  UiRect Rect(const std::string& name) {
    Transform* t = root->transform().Find(name);
    if (!t) {
      ADD_FAILURE() << "no " << name;
      return {};
    }
    auto* r = t->gameObject().GetComponent<RectTransform>();
    return r ? r->canvasRect() : UiRect{};
  }
  static bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  }
  World world;
  GameObject* root = nullptr;
};

TEST_F(InterfaceLayout, WhatIsShownTogetherNeverOverlaps) {
  struct Case {
    const char* a;
    const char* b;
  } cases[] = {
      {"Canvas/baslangicTimer", "Popups/popup_caught"},        // the tutorial countdown and "caught"
      {"Canvas/baslangicTimer", "Popups/popup_escaped"},       // and "escaped"
      {"Canvas/baslangicTimer", "Canvas/tutorial3"},
      {"Popups/popup_caught", "Canvas/tutorial2"},
      {"Popups/popup_escaped", "Canvas/tutorial3"},
      {"Popups/popup_caught", "Canvas/tutorialVurus"},  // a strike hint shown as the player is caught
      {"Canvas/ThrowBar/firlatmaBack", "Canvas/tutorial3"},  // the waking bar and "you are caught"
      {"Canvas/ThrowBar/firlatmaBack", "Canvas/ScorePanel"},
      {"Canvas/baslangicPanel/locked/UnlockButton", "Canvas/baslangicPanel/NameInput"},
      {"Canvas/baslangicPanel/locked/UnlockButton", "Canvas/baslangicPanel/StartButton"},
      {"Canvas/baslangicPanel/locked/LockBadge", "Canvas/baslangicPanel/locked/UnlockButton"},
      {"Canvas/oyunBitisPanel/matchWinner", "Canvas/ScorePanel"},  // a lost match keeps the top panels
      {"Canvas/oyunBitisPanel/Stats", "Canvas/oyunBitisPanel/ConinueButton"},
  };
  for (const Case& c : cases) EXPECT_FALSE(Overlap(Rect(c.a), Rect(c.b))) << c.a << " over " << c.b;
}

TEST_F(InterfaceLayout, PanelsKeepClearOfTheBandsTheCameraFramesFightersIn) {
  const Kamera_A shots;  // the camera's own bands, as fractions of the screen height
  struct Case {
    const char* panel;
    float bandLow, bandHigh;
  } cases[] = {
      {"Canvas/tutorial", shots.framedLowest, shots.framedHighest},
      {"Canvas/tutorial3", shots.framedLowest, shots.framedHighest},
      {"Canvas/tutorialVurus", shots.framedLowest, shots.framedHighest},
      {"Canvas/ThrowBar/firlatmaBack", shots.framedLowest, shots.framedHighest},
      {"Canvas/ScorePanel", shots.framedLowest, shots.framedHighest},
      {"Canvas/oyunBitisPanel/Stats", shots.winBottom, shots.winTop},
      {"Canvas/oyunBitisPanel/ConinueButton", shots.winBottom, shots.winTop},
      {"Canvas/oyunBitisPanel/matchWinner", shots.winBottom, shots.winTop},
  };
  for (const Case& c : cases) {
    UiRect r = Rect(c.panel);
    bool clear = r.max.y <= c.bandLow * kHeight || r.min.y >= c.bandHigh * kHeight;
    EXPECT_TRUE(clear) << c.panel << " spans " << r.min.y << ".." << r.max.y;
  }
  // The end panel's backdrop, over the whole screen to hold back touches, lets the winner show through.
  auto* backdrop = root->transform().Find("Canvas/oyunBitisPanel")->gameObject().GetComponent<Image>();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->color.a, 0.0f);
}

}  // namespace
