/*
 * Fills the result rows and the podium from saved settings, then settles the place bonus and leads
 * on to another scene. FillRows takes the bonus out of the saved score so the screen can count it
 * in again; score_add puts it back after kAwardDelay, or Load_Scene does if it runs first, and
 * once_score keeps the two from both doing it. once_load and once_rek likewise limit the
 * next-level exit and the video reward to one use each.
 */
#include "game/results/siralama_manager.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/random.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/graphic.hpp"
#include "game/frontend/AdManager.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/PrefManager.hpp"
#include "game/results/outfit_palette.hpp"
#include "game/results/outfit_unlocks.hpp"
#include "game/results/outfits.hpp"
#include "game/results/results_rules.hpp"

using engine::PlayerPrefs;

namespace {

constexpr int kTotalChild = 4, kChangeChild = 5;
constexpr int kPlaces = 7;

void SetLabel(engine::Text* label, const results_rules::Label& value) {
  if (!label) return;
  label->text = value.text;
  label->color = value.colour;
}

// At a change of 0 ChangeLabel returns nothing, so the label's text and colour stay untouched.
void SetChange(engine::Text* label, int change) {
  if (auto value = results_rules::ChangeLabel(change)) SetLabel(label, *value);
}

}  // namespace

// FillRows has to run before score_add, which adds back the bonus that FillRows subtracts and
// reads the totals and changes it saves.
void siralama_manager::Start() {
  if (continueBtn) Invoke(&siralama_manager::showcontinuebtn, kContinueDelay);
  if (PlayerPrefs::GetInt(PrefKeys::Quality) == 0) HideRowsSixAndSeven();
  FillNames();
  FillRows();
  Invoke(&siralama_manager::score_add, kAwardDelay);
  StandOnPodium();
}

void siralama_manager::HideRowsSixAndSeven() {
  // Indices count from 0, so 6 and 5 are the seventh and sixth rows. Switching off the label's
  // parent hides the whole row, not just the name.
  for (int row : {6, 5})
    if (engine::Text* name = row < static_cast<int>(isim.size()) ? isim[row].get() : nullptr)
      if (engine::Transform* rowObject = name->transform().parent()) rowObject->gameObject().SetActive(false);
}

void siralama_manager::FillNames() {
  // Stops at seven names even if the list is longer; an empty list starts at -1 and skips the
  // loop. Row 0 reads the name of place 1.
  for (int row = std::min<int>(static_cast<int>(isim.size()), kPlaces) - 1; row >= 0; --row)
    if (isim[row]) isim[row]->text = PlayerPrefs::GetString(PrefKeys::PlaceName(row + 1));
}

// The saved place counts from 1 and rows from 0, so place 3 is row 2. An unwritten place reads 0,
// gives -1 and matches no row.
bool siralama_manager::IsPlayersRow(int row) const { return row == PlayerPrefs::GetInt(PrefKeys::Siralamam) - 1; }

// Climbs from the name label to its row and down to the given child, returning null as soon as a
// link is missing. Only the upper bound is checked, so row must not be negative.
engine::Text* siralama_manager::RowLabel(int row, int child) const {
  engine::Text* name = row < static_cast<int>(isim.size()) ? isim[row].get() : nullptr;
  engine::Transform* rowObject = name ? name->transform().parent() : nullptr;
  engine::Transform* label = rowObject ? rowObject->GetChild(child) : nullptr;
  return label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
}

void siralama_manager::FillRows() {
  for (int row = 0; row < static_cast<int>(isim.size()); ++row) {
    PlayerPrefs::SetInt(PrefKeys::LevelScoreAI(row), engine::Random::Range(results_rules::kAiDrawMin, results_rules::kAiDrawEnd) *
                                                         results_rules::kAiTotalStep);
    // The whole table of changes is saved on the first pass, before this row or a later one reads
    // its entry back below.
    if (row == 0)
      for (int i = 0; i < static_cast<int>(results_rules::kRowChanges.size()); ++i)
        PlayerPrefs::SetInt(PrefKeys::LevelScoreAdd(i), results_rules::kRowChanges[i]);
    engine::Text* total = RowLabel(row, kTotalChild);
    engine::Text* change = RowLabel(row, kChangeChild);
    if (IsPlayersRow(row)) {
      // On entry the saved total already holds this match's bonus; the screen counts it in again.
      int award = PlayerPrefs::GetInt(PrefKeys::AddScoreDeg);
      // With 120 saved and an award of 50, the row opens at 70 and score_add brings it back to
      // 120. Saving the reduced figure matters, because ApplyAward starts from the saved value.
      int before = PlayerPrefs::GetInt(PrefKeys::LevelScore) - award;
      PlayerPrefs::SetInt(PrefKeys::LevelScore, before);
      if (total) total->text = std::to_string(before);
      SetChange(change, award);
    } else {
      if (total) total->text = std::to_string(PlayerPrefs::GetInt(PrefKeys::LevelScoreAI(row)));
      SetChange(change, PlayerPrefs::GetInt(PrefKeys::LevelScoreAdd(row)));
    }
  }
}

void siralama_manager::StandOnPodium() {
  for (int place = 1; place <= 3 && place <= static_cast<int>(sira.size()); ++place) {
    engine::GameObject* stand = sira[place - 1].get();
    if (!stand) continue;
    // A place no match has written reads 0: the player's figure stands there.
    int number = PlayerPrefs::GetInt(PrefKeys::Place(place));
    // The fighter number doubles as the child index, so child 0 is the player's figure.
    engine::Transform* figure = stand->transform().GetChild(number);
    if (!figure) continue;
    figure->gameObject().SetActive(true);
    auto* wardrobe = figure->gameObject().GetComponent<kiyafet_secim_ai>();
    if (!wardrobe) continue;
    // Computer outfits are stored from index 0 while fighters count from 1: fighter 3 reads entry
    // 2. The player's outfit has a key of its own.
    int outfit = PlayerPrefs::GetInt(number >= 1 ? PrefKeys::Kiyafet(number - 1) : PrefKeys::KiyafetDeg);
    // The range check guards the index into the colour table; with an outfit outside it the figure
    // still stands, but is not dressed here.
    if (outfit >= 0 && outfit < outfit_palette::kOutfitCount) wardrobe->Giydir(outfit, outfit_palette::Colours()[outfit]);
  }
}

void siralama_manager::showcontinuebtn() {
  if (continueBtn) continueBtn->SetActive(true);
}

// Adds the bonus to whatever is saved, so each call counts it again; callers guard it with
// once_score.
void siralama_manager::ApplyAward() {
  int total = PlayerPrefs::GetInt(PrefKeys::LevelScore), award = PlayerPrefs::GetInt(PrefKeys::AddScoreDeg);
  PlayerPrefs::SetInt(PrefKeys::LevelScore, results_rules::AwardedSave(total, award));
}

void siralama_manager::score_add() {
  // A leave for the unlock scene in the same frame has already put the bonus back.
  if (once_score) return;
  for (int row = 0; row < static_cast<int>(isim.size()); ++row) {
    engine::Text* total = RowLabel(row, kTotalChild);
    if (IsPlayersRow(row)) {
      // The label is worked out before ApplyAward saves the new score; the other way round it
      // would show the bonus twice. A missing label is skipped, but the award is still saved.
      SetLabel(total, results_rules::AwardedTotal(PlayerPrefs::GetInt(PrefKeys::LevelScore),
                                                  PlayerPrefs::GetInt(PrefKeys::AddScoreDeg)));
      ApplyAward();
    } else if (total) {
      // The label's present colour is passed in so that a change of 0 can keep it.
      SetLabel(total, results_rules::AiTotalAfter(PlayerPrefs::GetInt(PrefKeys::LevelScoreAI(row)),
                                                  PlayerPrefs::GetInt(PrefKeys::LevelScoreAdd(row)), total->color));
    }
  }
  once_score = true;
}

void siralama_manager::Load_Scene() {
  LevelManager::LoadByIndex(LevelManager::unlockIndex);
  // Leaving before the award: the bonus goes back now, once, and the labels stay as they are.
  if (once_score) return;
  bool playerHasARow = false;
  for (int row = 0; row < static_cast<int>(isim.size()); ++row) playerHasARow = playerHasARow || IsPlayersRow(row);
  // FillRows took the bonus out only if one of the rows was the player's; without such a row,
  // adding it here would count it twice.
  if (playerHasARow) ApplyAward();
  // Also turns a score_add that is still pending into a no-op.
  once_score = true;
}

void siralama_manager::LoadNextLevel() {
  // Past the fifteenth level the levels come at random from the first twelve.
  if (PlayerPrefs::GetInt(PrefKeys::Level) > results_rules::kLastOrderedLevel)
    PlayerPrefs::SetInt(PrefKeys::Level,
                        engine::Random::Range(results_rules::kRandomLevelMin, results_rules::kRandomLevelEnd));
  // Reads the level back from the settings, so a random draw is both saved and loaded. Index 14
  // loads as it is, while 15 is replaced by a draw from 0 to 11.
  LevelManager::LoadByIndex(PlayerPrefs::GetInt(PrefKeys::Level));
}

void siralama_manager::Load_Game_Scene() {
  if (!once_load) return;
  // Cleared before loading, so a second press cannot draw and save another random level.
  once_load = false;
  LoadNextLevel();
}

void siralama_manager::reklam_izle() {
  engine::Ref<siralama_manager> self(this);
  // Shared by every copy of the callback, so a reward reported twice unlocks one outfit.
  auto answered = std::make_shared<bool>(false);
  AdManager::Instance()->ShowVideo([self, answered] {
    if (*answered) return;
    *answered = true;
    if (self) return self->OnVideoComplete();
    // The reward came after this scene was left: the outfit is still earned; the level is on its way.
    outfit_unlocks::UnlockNextOutfit();
  });
}

void siralama_manager::OnVideoComplete() {
  // Separate from the flag in reklam_izle, which covers a single video: this one spans all videos
  // asked for on this screen.
  if (!once_rek) return;
  outfit_unlocks::UnlockNextOutfit();
  LoadNextLevel();
  once_rek = false;
}

REGISTER_COMPONENT(siralama_manager) {
  t.Field("continueBtn", &siralama_manager::continueBtn);
  t.Field("isim", &siralama_manager::isim);
  t.Field("sira", &siralama_manager::sira);
  t.Field("once_score", &siralama_manager::once_score);
  t.Field("once_load", &siralama_manager::once_load);
  t.Field("once_rek", &siralama_manager::once_rek);
  t.Method("showcontinuebtn", &siralama_manager::showcontinuebtn);
  t.Method("score_add", &siralama_manager::score_add);
  t.Method("Load_Scene", &siralama_manager::Load_Scene);
  t.Method("Load_Game_Scene", &siralama_manager::Load_Game_Scene);
  t.Method("reklam_izle", &siralama_manager::reklam_izle);
  t.Method("OnVideoComplete", &siralama_manager::OnVideoComplete);
}
