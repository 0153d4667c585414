// Outfits and unlocks on the shipped scenes, run in-process: the unlock scene's figure and stand for
// the next locked outfit, the growth of a fighter that scores, and the unlock celebration at the
// start panel.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input.hpp"
#include "game/frontend/AdManager.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/results/UnLockEffect.hpp"
#include "game/results/outfits.hpp"
#include "game/results/unlocked_character.hpp"
#include "shipped_scene.hpp"

using namespace engine;

namespace {

// Each test opens its scene with the same second argument to Load, so only the scene name and the
// stored preferences differ between them.
class ShippedScene : public ShippedSceneTest {
 protected:
  void Open(const std::string& scene) { Load(scene, 3); }
};

// Outfit n is stored under "model" followed by n + 1. With model2 to model4 set, outfits 1 to 3
// are open and figure 4 is shown. With everything up to model26 set nothing is left to unlock, and
// figure 0 is shown.
TEST_F(ShippedScene, TheUnlockSceneShowsTheNextLockedOutfitOnItsFigureAndStandInItsColour) {
  struct Case {
    const char* what;
    int unlockedUpTo;  // "model2" .. "model" + this are 1
    int shown;
    const char* colour;
  } cases[] = {{"fresh install", 1, 1, "#FF2294FF"},
               {"outfits 1 to 3 unlocked", 4, 4, "#191920FF"},
               {"all unlocked", 26, 0, "#87A323FF"}};
  for (const auto& c : cases) {
    PlayerPrefs::DeleteAll();
    // For the fresh install the limit is 1, so the loop does not run and no key exists.
    for (int k = 2; k <= c.unlockedUpTo; ++k) PlayerPrefs::SetInt("model" + std::to_string(k), 1);
    Open("unlocked");
    Seconds(0.1f);
    auto* display = world->FindObjectOfType<unlocked_character>();
    ASSERT_TRUE(display) << c.what;
    EXPECT_EQ(display->shownOutfit(), c.shown) << c.what;
    // Checked first because the loop and the lookup below index the children directly.
    ASSERT_EQ(display->transform().childCount(), 26);
    // Exactly one figure may be active, so one left on from another outfit fails as well.
    for (int k = 0; k < 26; ++k)
      EXPECT_EQ(display->transform().GetChild(k)->gameObject().activeSelf(), k == c.shown) << c.what << ", figure " << k;
    auto* extras = display->transform().GetChild(c.shown)->gameObject().GetComponent<acilacak_kiyafetler>();
    ASSERT_TRUE(extras && !extras->kiyafet.empty()) << c.what;
    // A piece counts only when its parents are active too; its own flag would not show that it can
    // be seen.
    for (auto& piece : extras->kiyafet) EXPECT_TRUE(piece->activeInHierarchy()) << c.what << ": " << piece->name;
    ASSERT_TRUE(display->suelo4);
    EXPECT_EQ(display->suelo4->color.ToHex(), c.colour) << c.what;
    ASSERT_GE(display->renk.size(), 26u);
    // The stand's colour comes from the list entry with the same index as the figure, so the two
    // must stay in the same order.
    EXPECT_EQ(display->renk[c.shown].ToHex(), c.colour);
  }
  // The fresh install's visit created the key of the outfit on show, and only that one.
  PlayerPrefs::DeleteAll();
  Open("unlocked");
  Seconds(0.1f);
  // HasKey is needed because GetInt also gives 0 for a key that was never stored.
  EXPECT_TRUE(PlayerPrefs::HasKey("model2"));
  EXPECT_EQ(PlayerPrefs::GetInt("model2"), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("model3"));
}

// All four cases use the same fighter in one scene, so its size builds up from case to case and
// each growth is measured against the scale just before it. The limit lies between 5 and 6: the
// fifth elimination still adds 0.3, the sixth adds nothing.
TEST_F(ShippedScene, AScoringFighterIsPutBackInItsRestPoseHiddenAMomentAndGrowsOnlyForItsFirstFiveEliminations) {
  Open("sandbox");
  Seconds(0.5f);
  struct Case {
    int scoreAfterCredit;
    bool grows;
  } cases[] = {{1, true}, {5, true}, {6, false}, {9, false}};
  for (auto c : cases) {
    PlayerController_A* f = nullptr;
    for (auto* candidate : world->FindObjectsOfType<PlayerController_A>())
      if (candidate->number == 1) f = candidate;
    ASSERT_TRUE(f);
    // The wardrobe sits on the fighter's parent, so it stays active while the fighter itself is
    // hidden.
    auto* wardrobe = f->transform().parent()->gameObject().GetComponent<kiyafet_secim_ai>();
    ASSERT_TRUE(wardrobe);
    ASSERT_FALSE(wardrobe->trnsfrm.empty());
    // The two lists are parallel: pos[i] is the rest position of trnsfrm[i]. The search below
    // relies on this to find the forearm's entry.
    ASSERT_EQ(wardrobe->trnsfrm.size(), wardrobe->pos.size());
    Transform* forearm = &f->sagKol->transform();
    size_t at = 0;
    while (at < wardrobe->trnsfrm.size() && wardrobe->trnsfrm[at].get() != forearm) ++at;
    ASSERT_LT(at, wardrobe->trnsfrm.size()) << "the record covers the body's parts";
    // The forearm is moved off its rest position first; otherwise the check for the rest pose
    // would pass even if buyut restored nothing.
    forearm->SetLocalPosition(forearm->localPosition() + Vector3(0, 0.2f, 0.1f));
    // buyut is called directly, so the score is set to the value it has once the elimination has
    // been credited.
    f->myScore = c.scoreAfterCredit;
    float scale = f->transform().localScale().x;
    wardrobe->buyut();
    EXPECT_FALSE(f->gameObject().activeSelf()) << "hidden while it grows";
    EXPECT_EQ(forearm->localPosition(), wardrobe->pos[at]) << "back in its rest pose";
    // Three frames at 60 per second are enough for the fighter to come back and for the growth to
    // be applied.
    Seconds(0.05f);
    EXPECT_TRUE(f->gameObject().activeSelf());
    EXPECT_NEAR(f->transform().localScale().x, scale + (c.grows ? 0.3f : 0.0f), 1e-4f) << "score " << c.scoreAfterCredit;
    EXPECT_EQ(f->transform().localScale().x, f->transform().localScale().z);
  }
  // The development key E grows the player's fighter and counts an elimination; opponents ignore it.
  PlayerController_A *me = nullptr, *opponent = nullptr;
  // The conditional picks which pointer receives the fighter. With several opponents the last one
  // found is kept.
  for (auto* f : world->FindObjectsOfType<PlayerController_A>()) (f->isAI ? opponent : me) = f;
  ASSERT_TRUE(me && opponent);
  int mine = me->myScore, theirs = opponent->myScore;
  float scale = me->transform().localScale().x;
  // The key goes down between two BeginFrame calls with one world frame in between, so the press
  // is new for that frame only.
  Input::BeginFrame();
  Input::SetKey(KeyCode::E, true);
  world->Frame(kFrame);
  Input::BeginFrame();
  EXPECT_EQ(me->myScore, mine + 1);
  EXPECT_EQ(opponent->myScore, theirs);
  Seconds(0.05f);
  // E has not been released yet, so a growth of just 0.3 also shows that holding it does not
  // repeat the effect.
  EXPECT_NEAR(me->transform().localScale().x, scale + 0.3f, 1e-4f);
  // Input is shared by all tests, so the held key must be cleared before the next one.
  Input::Reset();
}

// The first showing is at 0 s and the second at 1 s. The banner is still up at 1.9 s and gone at
// 2.1 s, so the second showing does not extend the first.
TEST_F(ShippedScene, AnUnlockAtTheStartPanelShowsABannerAndConfettiThatASecondShowReusesAndTheFirstHideEnds) {
  Open("garage");
  Seconds(0.2f);
  GameManager_A* gm = GameManager_A::gameManager;
  ASSERT_TRUE(gm && gm->player_bas);
  AdManager::Instance()->TestMode = true;
  gm->sag();  // outfit 1, locked on a fresh install
  gm->OnClickUnLockBtn();
  EXPECT_EQ(PlayerPrefs::GetInt("model2"), 1);
  UnLockEffect* effect = UnLockEffect::Instance();
  ASSERT_TRUE(effect->unlockImage && effect->particleEffect) << "the picker's unlock celebrates";
  // The plain addresses are kept to tell reuse from a new spawn in the checks that follow.
  GameObject* banner = effect->unlockImage.get();
  GameObject* confetti = effect->particleEffect.get();
  EXPECT_TRUE(banner->activeInHierarchy());
  EXPECT_TRUE(banner->transform().parent() && banner->transform().parent()->gameObject().GetComponent<Canvas>())
      << "on the screen overlay";
  Vector3 figure = gm->player_bas->transform().position();
  // The confetti must appear 3 m above the figure in the picker, to within a millimetre.
  EXPECT_NEAR((confetti->transform().position() - (figure + Vector3(0, 3, 0))).magnitude(), 0.0f, 1e-3f);

  Seconds(1.0f);
  effect->Show();
  EXPECT_EQ(effect->unlockImage.get(), banner) << "the same banner";
  EXPECT_EQ(effect->particleEffect.get(), confetti);
  Seconds(0.9f);
  EXPECT_TRUE(banner->activeSelf());
  Seconds(0.2f);  // 2 s after the first showing
  EXPECT_FALSE(banner->activeSelf()) << "the first hide ends both";
  EXPECT_FALSE(confetti->activeSelf());
  // This passes 3 s, when two seconds counted from the second showing would end, and the banner
  // must still be hidden.
  Seconds(1.0f);
  EXPECT_FALSE(banner->activeSelf());
  effect->Show();
  EXPECT_EQ(effect->unlockImage.get(), banner);
  EXPECT_TRUE(banner->activeSelf() && confetti->activeSelf()) << "shown again where it was";

  // They belong to the scene; the effect itself stays, and in the next scene spawns its own.
  world->service<SceneManager>().LoadScene("garage");
  Seconds(0.2f);
  EXPECT_EQ(UnLockEffect::Instance(), effect);
  // The effect outlives the scene but its banner does not, so the reference reads as empty and the
  // next Show has to spawn another.
  EXPECT_FALSE(effect->unlockImage);
  effect->Show();
  EXPECT_TRUE(effect->unlockImage);
  EXPECT_NE(effect->unlockImage.get(), banner);
}

}  // namespace
