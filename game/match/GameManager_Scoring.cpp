// The match manager's scoring services: kill credit and the leader, the player's place, the level-score
// counter and rank bar, pop-ups, flashes and slow motion (the flash and the overlays each with a medium
// haptic pulse); and the opponents' target queries.

#include <algorithm>
#include <limits>

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/device/device.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "game/match/AIController.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/Markers.hpp"
#include "game/match/MatchRules.hpp"
#include "game/match/PrefManager.hpp"
#include "game/player/PlayerController_A.hpp"

using engine::PlayerPrefs;
using engine::Time;

namespace {

void SetAlpha(engine::Image* image, float a) {
  if (image) image->color.a = a;
}

void ShowCrown(PlayerController_A& f, bool on) {
  if (!f.Tac) return;
  if (auto* r = f.Tac->GetComponent<engine::MeshRenderer>()) r->SetEnabled(on);
  for (auto* r : f.Tac->GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(on);
}

}  // namespace

// Rebuilds listedPlayers on every call, replacing the order an earlier caller read. The result is
// null when allPlayers is empty or the front entry refers to no fighter.
PlayerController_A* GameManager_A::KazananOyuncu() {
  std::vector<int> scores;
  // An empty reference still gets an entry, the lowest int, so that the indices from LeaderOrder
  // keep matching allPlayers.
  for (auto& f : allPlayers) scores.push_back(f ? f->myScore : std::numeric_limits<int>::min());
  std::vector<Ref<PlayerController_A>> sorted;
  for (int i : match_rules::LeaderOrder(scores)) sorted.push_back(allPlayers[i]);
  listedPlayers = std::move(sorted);
  return listedPlayers.empty() ? nullptr : listedPlayers.front().get();
}

int GameManager_A::Siralamam() {
  KazananOyuncu();
  bool humanIn = me && std::find(listedPlayers.begin(), listedPlayers.end(), me) != listedPlayers.end();
  return match_rules::HumanPlace(static_cast<int>(listedPlayers.size()), humanIn);
}

// Credits one elimination, then updates the crowns of the whole roster. With a null or unlisted
// fighter nobody scores, but the second pass still runs: a leading opponent gains 200
// bayilmaHealth on every call, whoever was credited.
void GameManager_A::AtanaScoreVer(PlayerController_A* atanKisi) {
  for (auto& ref : allPlayers) {
    PlayerController_A* f = ref.get();
    if (!f || f != atanKisi) continue;
    f->myScore += 1;
    if (allPlayers.size() > 1) f->KafaVeKollarBuyut();
    if (f == me.get()) {
      SpawnPerfect();
      ScreenFlasher();
    }
  }
  for (auto& ref : allPlayers) {
    PlayerController_A* f = ref.get();
    if (!f) continue;
    // The query replaces listedPlayers, not allPlayers, so this loop's references stay valid.
    bool leads = f == KazananOyuncu();
    ShowCrown(*f, leads);
    if (leads && f->isAI) f->bayilmaHealth += 200.0f;
  }
}

void GameManager_A::score_degis() { StartCoroutine(sayac()); }

// Counts the shown score in steps of one, then saves it. A saved 120 with a change of 3 shows 121,
// 122, 123; a saved 2 with -5 shows 1 and then 0 four times. A change of 0 goes straight to the
// commit.
engine::Routine GameManager_A::sayac() {
  const int b = add_score_deg;
  int i = 0;
  if (b >= 0) {
    while (i < b) {
      ++i;
      int s = PlayerPrefs::GetInt(PrefKeys::LevelScore);
      if (Level_score) Level_score->text = s < 0 ? "0" : std::to_string(s + i);
      co_await engine::WaitForSecondsRealtime(0.01);
    }
  } else {
    while (i > b) {
      --i;
      int s = PlayerPrefs::GetInt(PrefKeys::LevelScore);
      if (Level_score) Level_score->text = s + i <= 0 ? "0" : std::to_string(s + i);
      co_await engine::WaitForSecondsRealtime(0.01);
    }
  }
  once_sayac = true;
  // Saved only after the counting, since each step adds i to the stored score; an earlier write
  // would show the change twice.
  PlayerPrefs::SetInt(PrefKeys::LevelScore, match_rules::CounterCommit(PlayerPrefs::GetInt(PrefKeys::LevelScore), b));
}

void GameManager_A::RankDoldur() { StartCoroutine(RankDoldurRoutine()); }

// A full bar spans five ranks: rank 7 starts at 2 / 5 = 0.4 and moves towards 0.6, rank 4 goes
// from 0.8 towards 1.0.
engine::Routine GameManager_A::RankDoldurRoutine() {
  const float from = static_cast<float>(PrefManager::GetRank() % 5) / 5.0f;
  const float target = from + 0.2f;
  if (oyunSonuRankBar) oyunSonuRankBar->fillAmount = from;
  while (oyunSonuRankBar) {
    // Taken anew on each pass, because the bar may be gone after the wait; the loop condition
    // checks it first.
    float& fill = oyunSonuRankBar->fillAmount;
    if (fill > target) {
      fill = target;
      break;
    }
    fill = engine::Mathf::Lerp(fill, target, Time::unscaledDeltaTime);
    co_await engine::NextFrame();
  }
}

// The overlay is passed by value so that the reference lasts across the waits. Each frame removes
// 20 * deltaTime of the opacity, at 60 frames per second a third: 0.3 falls to 0.2, then 0.13. The
// lerp only nears zero, so the last line clears the rest.
engine::Routine GameManager_A::FadeOverlay(Ref<engine::Image> overlay, float startAlpha, float seconds) {
  SetAlpha(overlay.get(), startAlpha);
  float elapsed = 0.0f;
  while (elapsed <= seconds) {
    elapsed += Time::deltaTime;
    if (overlay) overlay->color.a = engine::Mathf::Lerp(overlay->color.a, 0.0f, 20.0f * Time::deltaTime);
    co_await engine::NextFrame();
  }
  SetAlpha(overlay.get(), 0.0f);
}

void GameManager_A::ScreenFlasher() {
  engine::Device::Haptic(engine::HapticStrength::Medium);
  StartCoroutine(FadeOverlay(screenFlash, 0.3f, 0.1f));
}
void GameManager_A::BayilmaEfektor() {
  engine::Device::Haptic(engine::HapticStrength::Medium);
  StartCoroutine(FadeOverlay(bayilmaEfekt, 0.6f, 0.5f));
}

void GameManager_A::DoSlowMo() {
  // Set before the effect starts, because _SlowMoImageEffect loops only while this is true.
  inSlowMo = true;
  SlowMoImageEffect();
  Invoke(&GameManager_A::CloseSlowMo, slowdownfactor * 2.0f);
  Time::timeScale = slowdownfactor;
}

// Clearing inSlowMo ends the overlay's loop even when the time scale is left alone. The exact
// float comparison works because DoSlowMo assigned this very value.
void GameManager_A::CloseSlowMo() {
  inSlowMo = false;
  // Slow motion ends with itself, not at the next countdown; a pause that has frozen the match since
  // (a tutorial's) keeps its own time scale.
  if (Time::timeScale == slowdownfactor) Time::timeScale = 1.0f;
}

void GameManager_A::SlowMoImageEffect() { StartCoroutine(_SlowMoImageEffect()); }

// Runs until CloseSlowMo clears the flag, with no duration of its own. At a time scale of 0.05 a
// frame at 60 per second removes about 1/60 of the opacity, not a third, so the tint lingers.
engine::Routine GameManager_A::_SlowMoImageEffect() {
  engine::Device::Haptic(engine::HapticStrength::Medium);
  SetAlpha(slowMoEfect.get(), 0.5f);
  while (inSlowMo) {
    if (slowMoEfect)
      slowMoEfect->color.a = std::clamp(engine::Mathf::Lerp(slowMoEfect->color.a, 0.0f, 20.0f * Time::deltaTime), 0.0f, 0.5f);
    co_await engine::NextFrame();
  }
  SetAlpha(slowMoEfect.get(), 0.0f);
}

void GameManager_A::SpawnPopup(const std::vector<GameObjectRef>& templates) {
  if (templates.empty()) return;
  const GameObjectRef& pick = templates[engine::Random::Range(0, static_cast<int>(templates.size()))];
  // An empty slot can be drawn too, and then no pop-up appears.
  if (!pick) return;
  // The templates wait inactive inside the interface; a copy shows itself and so starts its own removal.
  if (engine::GameObject* copy = world().Instantiate(*pick, transform().position(), engine::Quaternion::identity(),
                                                     &transform()))
    copy->SetActive(true);
}

void GameManager_A::SpawnPerfect() { SpawnPopup(perfectYazilar); }
void GameManager_A::SpawnYakaladi() { SpawnPopup(yakalandiyazilar); }
void GameManager_A::SpawnKurtuldu() {
  // Free again: the "you are caught" hint of the first time being grabbed no longer holds.
  if (tutorial3) tutorial3->SetActive(false);
  SpawnPopup(kurtulduyazilar);
}
void GameManager_A::VurmaPuanCikart() { SpawnPopup({puan_yazi}); }

// ---- Targets for the opponents ------------------------------------------------------------------

PlayerController_A* GameManager_A::SelectedTargetPlayer(PlayerController_A* myself) {
  // An asker who is alone, or who asks while nobody is listed, gets itself back as the target.
  if (allPlayers.empty()) return myself;
  int index = engine::Random::Range(0, static_cast<int>(allPlayers.size()));
  if (allPlayers[index].get() != myself) return allPlayers[index].get();
  if (allPlayers.size() == 1) return myself;
  // A draw that hits the asker moves to slot 0, or to slot 1 if the asker holds slot 0, which
  // avoids drawing again.
  return allPlayers[index == 0 ? 1 : 0].get();
}

// Picks the nearest point in a straight line; on a tie the earlier one stays. The result is null
// when myself is null or no point exists.
ThrowPoint* GameManager_A::SelectedThrowPoint(PlayerController_A* myself) {
  ThrowPoint* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (auto& p : throwPoints) {
    if (!p || !myself) continue;
    float d = (p->transform().position() - myself->transform().position()).magnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = p.get();
    }
  }
  return best;
}

engine::Transform* GameManager_A::SelectedTargetNull(engine::Transform*) {
  if (null_point.empty()) return nullptr;
  return null_point[engine::Random::Range(0, static_cast<int>(null_point.size()))].get();
}

PlayerController_A* GameManager_A::SelectedBayginOyuncu(PlayerController_A* myself) {
  PlayerController_A* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (auto& p : bayginoyuncular) {
    if (!p || !myself) continue;
    float d = (p->transform().position() - myself->transform().position()).magnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = p.get();
    }
  }
  // With nobody down the human's fighter is the fallback, which is null while me is unset.
  return best ? best : me.get();
}

// While the list is empty SelectedBayginOyuncu falls back to me, so the first knock-out sends the
// free opponents after the human's fighter. A null or already listed bayilan still causes the
// retargeting but is not added.
void GameManager_A::BayginOyuncuEkle(PlayerController_A* bayilan) {
  // The free opponents turn on the nearest fighter already down, before the new one joins the list.
  for (auto& root : digerOyuncular) {
    AIController* driver = DriverOf(root.get());
    if (!driver || driver->isSelected || !driver->plc) continue;
    if (PlayerController_A* nearest = SelectedBayginOyuncu(driver->plc.get()))
      driver->currentTarget = &nearest->transform();
  }
  if (bayilan && std::find(bayginoyuncular.begin(), bayginoyuncular.end(), bayilan) == bayginoyuncular.end())
    bayginoyuncular.push_back(bayilan);
}

// One erase is enough because BayginOyuncuEkle adds no fighter twice; an unlisted one changes
// nothing.
void GameManager_A::BayginOyuncuCikar(PlayerController_A* bayilan) {
  auto it = std::find(bayginoyuncular.begin(), bayginoyuncular.end(), bayilan);
  if (it != bayginoyuncular.end()) bayginoyuncular.erase(it);
}
