#pragma once
// The results screen: the finishing order of the last match with names, running totals and this
// match's change per row, the first three on the podium in their outfits, and the place bonus put back
// into the saved level score 3.5 s after opening. Its buttons lead on to the unlock scene, to the next
// level, or to a rewarded video that unlocks the next outfit. Everything it shows comes through the
// saved settings; the computer fighters' totals are made up anew at every opening.

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class siralama_manager : public engine::Component {
 public:
  static constexpr float kContinueDelay = 3.0f;
  static constexpr float kAwardDelay = 3.5f;

  /// Hidden when the scene opens, shown 3 s later.
  engine::Ref<engine::GameObject> continueBtn;
  /// One name label per row, row i showing place i + 1. Each label's parent is its row; child 4 of the
  /// row is the total label, child 5 the change label.
  std::vector<engine::Ref<engine::Text>> isim;
  /// The podium stands for places 1, 2 and 3; child n of a stand is the figure of fighter number n.
  std::vector<engine::Ref<engine::GameObject>> sira;
  bool once_score = false;
  bool once_load = true;
  bool once_rek = true;

  void Start() override;

  void showcontinuebtn();
  void score_add();
  /// Leaves for the unlock scene, putting the place bonus back first if the award has not yet done so.
  void Load_Scene();
  /// Leaves for the next level (once).
  void Load_Game_Scene();
  /// Asks for a rewarded video; the reward unlocks the next outfit and leaves for the next level.
  void reklam_izle();
  void OnVideoComplete();

 private:
  /// With "Quality" at 0 (only five fighters play) the last two rows are not shown.
  void HideRowsSixAndSeven();
  void FillNames();
  void FillRows();
  void StandOnPodium();
  bool IsPlayersRow(int row) const;
  engine::Text* RowLabel(int row, int child) const;
  static void ApplyAward();
  static void LoadNextLevel();
};
