// The match manager's roster: outfits on the start figure and the fighters, outfit browsing and
// unlocking, spawn placement and the staggered activation of the opponents.

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/frontend/AdManager.hpp"
#include "game/match/AIController.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/Markers.hpp"
#include "game/match/MatchRules.hpp"
#include "game/match/PrefManager.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/results/UnLockEffect.hpp"

using engine::PlayerPrefs;

namespace {

constexpr int lastOutfit = 25;

std::vector<engine::GameObject*> PartsOf(engine::GameObject* outfit) {
  std::vector<engine::GameObject*> parts;
  if (!outfit) return parts;
  if (auto* list = outfit->GetComponent<acilacak_kiyafetler>())
    for (auto& p : list->kiyafet) parts.push_back(p.get());
  return parts;
}

void Tint(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers, const engine::Color& colour) {
  for (auto& r : renderers)
    if (r) r->SetColor(colour);
}

void Show(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

/// Shows or hides outfit `outfit` and its extra pieces; `pattern` gives the piece list when `outfit`
/// itself carries none (the fighter's copy follows the start figure's list, piece by piece).
void ShowWithParts(engine::GameObject* outfit, engine::GameObject* pattern, bool on) {
  Show(outfit, on);
  auto own = PartsOf(outfit);
  auto reference = PartsOf(pattern);
  for (size_t j = 0; j < reference.size(); ++j) Show(j < own.size() ? own[j] : nullptr, on);
}

}  // namespace

void GameManager_A::AdjustSelectedPlayers(int howmuch) {
  int count = static_cast<int>(digerOyuncular.size());
  if (howmuch >= count) howmuch = count - 1;
  selectedOpponents = std::max(0, howmuch);
  for (int i = 0; i < selectedOpponents; ++i)
    if (AIController* driver = DriverOf(digerOyuncular[i].get())) driver->isSelected = true;
}

void GameManager_A::HideAllOutfits() {
  for (size_t i = 0; i < kiyafet.size(); ++i) {
    engine::GameObject* figure = kiyafet[i].get();
    engine::GameObject* fighter = i < kiyafet2.size() ? kiyafet2[i].get() : nullptr;
    ShowWithParts(figure, figure, false);
    ShowWithParts(fighter, figure, false);
  }
}

void GameManager_A::ShowOutfit(int k) {
  if (k < 0) return;
  engine::GameObject* figure = k < static_cast<int>(kiyafet.size()) ? kiyafet[k].get() : nullptr;
  engine::GameObject* fighter = k < static_cast<int>(kiyafet2.size()) ? kiyafet2[k].get() : nullptr;
  Show(figure, true);
  Show(fighter, true);
  if (k < static_cast<int>(renk.size())) {
    if (adam_renk) adam_renk->color = renk[k];
    Tint(adam_govde, renk[k]);
  }
  ShowWithParts(figure, figure, true);
  ShowWithParts(fighter, figure, true);
}

void GameManager_A::baslangic_adam() {
  if (PlayerPrefs::GetInt(PrefKeys::KiyafetDeg) > lastOutfit) PlayerPrefs::SetInt(PrefKeys::KiyafetDeg, lastOutfit);
  kiyafet_deg = PlayerPrefs::GetInt(PrefKeys::KiyafetDeg);
  HideAllOutfits();
  ShowOutfit(kiyafet_deg);
  if (locked) locked->SetActive(false);
}

void GameManager_A::sag() {
  HideAllOutfits();
  kiyafet_deg = match_rules::NextOutfit(kiyafet_deg, static_cast<int>(kiyafet.size()));
  ShowOutfit(kiyafet_deg);
  bool unlocked = PlayerPrefs::GetInt(PrefKeys::Model(kiyafet_deg)) != 0;
  if (unlocked) PlayerPrefs::SetInt(PrefKeys::KiyafetDeg, kiyafet_deg);
  if (locked) locked->SetActive(!unlocked);
}

void GameManager_A::sol() {
  HideAllOutfits();
  kiyafet_deg = match_rules::PreviousOutfit(kiyafet_deg, static_cast<int>(kiyafet.size()));
  ShowOutfit(kiyafet_deg);
  bool unlocked = PlayerPrefs::GetInt(PrefKeys::Model(kiyafet_deg)) != 0;
  if (unlocked) PlayerPrefs::SetInt(PrefKeys::KiyafetDeg, kiyafet_deg);
  if (locked) locked->SetActive(!unlocked);
}

void GameManager_A::OnClickUnLockBtn() {
  engine::Ref<GameManager_A> self(this);
  AdManager::Instance()->ShowVideo([self] {
    if (!self) return;
    PlayerPrefs::SetInt(PrefKeys::Model(self->kiyafet_deg), 1);
    PlayerPrefs::SetInt(PrefKeys::KiyafetDeg, self->kiyafet_deg);
    if (self->locked) self->locked->SetActive(false);
    UnLockEffect::Instance()->Show();
  });
}

void GameManager_A::oyunculari_giydir() {
  int saved = PlayerPrefs::GetInt(PrefKeys::KiyafetDeg);
  for (size_t i = 0; i < digerOyuncular.size(); ++i) {
    engine::GameObject* root = digerOyuncular[i].get();
    auto* wardrobe = root ? root->GetComponent<kiyafet_secim_ai>() : nullptr;
    if (!wardrobe) continue;
    int n = static_cast<int>(wardrobe->kiyafet.size());
    int j = match_rules::OpponentOutfit(engine::Random::Range(0, std::max(0, n - 1)), saved);
    if (j < static_cast<int>(renk.size())) wardrobe->Giydir(j, renk[j]);
    PlayerPrefs::SetInt(PrefKeys::Kiyafet(static_cast<int>(i)), j);
  }
}

PlayerController_A* GameManager_A::HumanFighter() const {
  if (!player) return nullptr;
  engine::Transform* body = player->transform().GetChild(0);
  return body ? body->gameObject().GetComponent<PlayerController_A>() : nullptr;
}

AIController* GameManager_A::DriverOf(engine::GameObject* root) {
  engine::Transform* body = root ? root->transform().GetChild(0) : nullptr;
  return body ? body->gameObject().GetComponent<AIController>() : nullptr;
}

void GameManager_A::PlaceFighter(PlayerController_A& fighter, const engine::Transform& spawn) {
  // The record sits on the root's first child, built rolled a quarter turn with the hips rolled back
  // upright below it. Writing the spawn's rotation onto the record would throw that built-in turn
  // away and tip the body over as it wakes, and it would leave the agent (the record's sibling) at the
  // old spot. So the whole fighter is carried: the root takes the spawn's heading and is placed so that
  // the record lands on the spawn point.
  engine::Transform& body = fighter.transform();
  engine::Transform* root = body.parent();
  if (!root) {
    body.SetPositionAndRotation(spawn.position(), spawn.rotation());
  } else {
    engine::Vector3 offset = body.position() - root->position();
    engine::Quaternion turn = spawn.rotation() * root->rotation().inverse();
    root->SetPositionAndRotation(spawn.position() - turn * offset, spawn.rotation());
  }
  // The player's fighter turns towards its steering angle while it wakes; until the first drag that
  // angle must be the heading it was placed with, not straight up the arena.
  if (!fighter.isAI) fighter.angle = spawn.eulerAngles().y;
  auto* driver = fighter.GetComponent<AIController>();
  engine::NavMeshAgent* agent = driver ? driver->agent.get() : nullptr;
  if (agent && agent->gameObject().activeInHierarchy()) agent->Warp(agent->transform().position());
}

void GameManager_A::spawn_yerlestir(float delay) { StartCoroutine(spawn_yerlestir_routine(delay)); }

engine::Routine GameManager_A::spawn_yerlestir_routine(float delay) {
  // A uniform order by rejection: draw until every fighter has been picked once.
  while (yerlesmisoyuncular.size() < allPlayers2.size()) {
    auto& pick = allPlayers2[engine::Random::Range(0, static_cast<int>(allPlayers2.size()))];
    if (std::find(yerlesmisoyuncular.begin(), yerlesmisoyuncular.end(), pick) == yerlesmisoyuncular.end())
      yerlesmisoyuncular.push_back(pick);
    if (!pick) break;  // a fighter missing from the scene would never be placed
  }
  co_await engine::WaitForSecondsRealtime(delay);
  // The human has not registered yet at this point, so it is recognised by the scene's player object.
  PlayerController_A* human = HumanFighter();
  for (size_t k = 0; k < yerlesmisoyuncular.size() && k < spawnPoints.size(); ++k) {
    PlayerController_A* fighter = yerlesmisoyuncular[k].get();
    SpawnPoint* at = spawnPoints[k].get();
    if (!fighter || !at) continue;
    PlaceFighter(*fighter, at->transform());
    if (fighter == human || (me && fighter == me.get())) {
      if (kamera_ilk) kamera_ilk->SetPosition(at->transform().position());
      engine::Log::Debug("me" + fighter->gameObject().name);
    }
  }
}

void GameManager_A::RandomPlayerAc() {
  const int n = std::min<int>(maxAINo, static_cast<int>(digerOyuncular.size()));
  auto inactive = [&](int k) { return digerOyuncular[k] && !digerOyuncular[k]->activeSelf(); };
  for (int i = 0; i < n; ++i) {
    int a = engine::Random::Range(0, n);
    if (inactive(a)) {
      OyuncuAc(digerOyuncular[i].get(), i == 0 ? engine::Random::Range(0.0f, 0.35f)
                                               : engine::Random::Range(0.35f, 0.4f * static_cast<float>(i)));
    } else if (a == n - 1) {
      for (int k = 0; k < n; ++k)
        if (inactive(k)) OyuncuAc(digerOyuncular[k].get(), engine::Random::Range(0.6f, 0.6f * static_cast<float>(i)));
    }
  }
  // Opponents past the first maxAINo would otherwise stand hidden on their spawn points for the whole
  // match; they come in after the others, in the same rhythm.
  for (int i = n; i < static_cast<int>(digerOyuncular.size()); ++i)
    if (inactive(i)) OyuncuAc(digerOyuncular[i].get(), engine::Random::Range(0.35f, 0.4f * static_cast<float>(i)));
}

void GameManager_A::OyuncuAc(engine::GameObject* fighter, float delay) {
  StartCoroutine(OyuncuAcRoutine(engine::Ref<engine::GameObject>(fighter), delay));
}

engine::Routine GameManager_A::OyuncuAcRoutine(Ref<engine::GameObject> fighter, float delay) {
  co_await engine::WaitForSecondsRealtime(delay);
  if (fighter) fighter->SetActive(true);
}

SpawnPoint* GameManager_A::SelectedSpawnPoint() {
  if (spawnPoints.empty()) return nullptr;
  return spawnPoints[engine::Random::Range(0, static_cast<int>(spawnPoints.size()))].get();
}
