// The match manager's lifecycle: creation, the start sequence, the waiting panel and countdown, the
// per-frame end checks, the end of the match and the continue.

#include "game/match/GameManager_A.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/device/device.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh_3d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/input_field.hpp"
#include "game/frontend/AudioManager.hpp"
#include "game/frontend/BGMManager.hpp"
#include "game/frontend/Const.hpp"
#include "game/frontend/MyAdManager.hpp"
#include "game/frontend/PublisherConfig.hpp"
#include "game/frontend/SFXManager.hpp"
#include "game/match/InfoManager.hpp"
#include "game/match/Kamera_A.hpp"
#include "game/match/LevelManager.hpp"
#include "game/match/Markers.hpp"
#include "game/match/MatchRules.hpp"
#include "game/match/PrefManager.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/results/outfit_palette.hpp"

using engine::Log;
using engine::PlayerPrefs;
using engine::Time;

namespace {

// These helpers accept unset references, so a scene that lacks a panel or label skips that step
// instead of crashing.
void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}
engine::GameObject* ParentOf(const engine::Component* c) {
  engine::Transform* p = c ? c->transform().parent() : nullptr;
  return p ? &p->gameObject() : nullptr;
}
// Used for labels and bars whose parent is the visible box, so the frame disappears together with
// its content.
void SetParentActive(const engine::Component* c, bool on) {
  if (engine::GameObject* p = ParentOf(c)) p->SetActive(on);
}
/// The input a label belongs to: on the label itself or on one of its parents.
engine::InputField* InputOf(engine::Text* label) {
  return label ? label->GetComponentInParent<engine::InputField>() : nullptr;
}
/// Local date-time as ticks of 100 ns since 0001-01-01, the form other tools read this key in.
int64_t LocalTicks() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Adding the zone's offset turns UTC seconds into wall-clock seconds; at UTC+3 that is 10800
  // more.
  int64_t localSeconds = static_cast<int64_t>(t) + local.tm_gmtoff;
  constexpr int64_t unixEpochTicks = 621355968000000000LL;
  // One second is 10,000,000 ticks. Fractions of a second are dropped, so the result is a multiple
  // of that number.
  return unixEpochTicks + localSeconds * 10000000LL;
}

}  // namespace

GameManager_A::GameManager_A() {
  // The publisher's unit ids are configuration of the ad bridge; the match keeps its copies only.
  const PublisherConfig& config = PublisherConfig::Current();
  interstitialAdUnitId = config.interstitialAdUnitId;
  rewardedAdUnitId = config.rewardedAdUnitId;
  bannerAdUnitId = config.bannerAdUnitId;
}
GameManager_A::~GameManager_A() = default;

void GameManager_A::Awake() {
  PlayerPrefs::SetInt(PrefKeys::Model(0), 1);
  // The elimination zones and FarFallLimit reach the match through this pointer. It is set early
  // so that code called further down can use it too.
  gameManager = this;

  MyAdManager::Instance()->MyShowBanner();
  AudioManager::Instance()->Init();
  BGMManager::Instance()->Init();
  SFXManager::Instance()->Init();
  BGMManager::Instance()->PlayBGM(Const::BGM1);

  maxAINo = 4;
  // The extra panel is optional. As a child of baslangicPanel it vanishes with it when
  // AfterStartBox hides the start panel.
  if (auto* extra = engine::Resources::Load<engine::PrefabResource>("Prefab/ExtraPanel"); extra && extra->root())
    if (baslangicPanel) world().Instantiate(*extra->root(), &baslangicPanel->transform());

  if (ads_timer) {
    ads_timer = false;
    PlayerPrefs::SetString(PrefKeys::AdsTimer, std::to_string(LocalTicks()));
  }
  takip_edebilir_sayi = 2;
  if (kalkis_bar) kalkis_bar->fillAmount = 0.0f;

  // A starting score of 100, granted when the score is 0 and no grant is on record. Once ScoreOnce
  // is 1, a score that later drops to 0 is not topped up again.
  if (PlayerPrefs::GetInt(PrefKeys::ScoreOnce) == 0 && PlayerPrefs::GetInt(PrefKeys::LevelScore) == 0) {
    PlayerPrefs::SetInt(PrefKeys::LevelScore, 100);
    PlayerPrefs::SetInt(PrefKeys::ScoreOnce, 1);
  }
  if (PlayerPrefs::GetInt(PrefKeys::Oncet) == 0) {
    PlayerPrefs::SetInt(PrefKeys::Oncet, 1);
    PlayerPrefs::SetInt(PrefKeys::Model(0), 1);
  }
  SetText(your_level_bas, std::to_string(PlayerPrefs::GetInt(PrefKeys::LevelScore)));

  if (firstt) {
    // Cleared before the load is requested. The scene does not change until the next frame starts,
    // so the rest of Awake still runs on this one.
    firstt = false;
    int level = PlayerPrefs::GetInt(PrefKeys::Level);
    // Saved levels up to 14 are loaded at once. A higher one, say 15, is replaced in the prefs by
    // a random level and nothing is loaded here.
    if (level <= 14) LevelManager::LoadByIndex(level);
    else PlayerPrefs::SetInt(PrefKeys::Level, engine::Random::Range(0, 12));
  }

  colorx = outfit_palette::Colours();
  outfit_palette::FillColourList(renk);

  BaslangicPanelDegerleri();

  // The score box stays hidden until StartGameAfterCount, and the start camera stands in for the
  // game camera until BaslangicPanelWaiting swaps them.
  SetParentActive(score.get(), false);
  if (oyunCamera) oyunCamera->SetEnabled(false);
  SetActive(baslangicKamera, true);

  AdjustSelectedPlayers(match_rules::SelectedOpponentCount(PrefManager::GetRank()));

  if (baslangicTimer) baslangicTimer->gameObject().SetActive(false);
  SetActive(baslangicWaitingPanel, false);
  baslangic_adam();
  oyunculari_giydir();

  // Found by name, so the string must match the scene object's spelling exactly. The button stays
  // hidden until showcontinue, and a missing one leaves continueButton as it was.
  if (oyunBitisPanel)
    if (engine::Transform* c = oyunBitisPanel->transform().Find("ConinueButton")) continueButton = &c->gameObject();
  SetActive(continueButton, false);
}

void GameManager_A::BaslangicPanelDegerleri() {
  int rank = PrefManager::GetRank();
  // A rank outside the list leaves the scene's own text in place.
  if (rank >= 0 && rank < static_cast<int>(rankisimler.size())) SetText(rankText, rankisimler[rank]);
  // All badges go off first, so whichever one the scene left on cannot show beside the right one.
  for (auto& badge : rankResimler) SetActive(badge, false);
  int badge = match_rules::RankBadge(rank);
  if (badge >= 0 && badge < static_cast<int>(rankResimler.size())) SetActive(rankResimler[badge], true);
  if (rankBar) rankBar->fillAmount = match_rules::RankBarFill(rank);
  std::string name = PrefManager::GetUserName();
  if (!name.empty()) {
    SetText(placeHolderText, name);
    // The input keeps a placeholder of its own, so the name goes to both the label and the input
    // that owns it.
    if (auto* input = InputOf(placeHolderText.get())) input->placeholder = name;
  }
}

void GameManager_A::Start() {
  StartCoroutine(wait_analytics());
  if (timer) {
    timer = false;
    first_time = LocalTicks();
  }
}

engine::Routine GameManager_A::wait_analytics() {
  // Counted in real time, so the pause during the countdown does not hold it up.
  co_await engine::WaitForSecondsRealtime(1.0);
  MyOnCommandCenterUpdateFunction();
}

void GameManager_A::MyOnCommandCenterUpdateFunction() { Log::Debug("Analytics------2"); }

engine::Routine GameManager_A::banner_show() { co_await engine::WaitForSecondsRealtime(5.0); }

engine::Routine GameManager_A::Timer() {
  co_await engine::WaitForSecondsRealtime(0.0);
  TimesUp();
}

void GameManager_A::OnDestroy() {
  // A newer manager may already have put itself here in its Awake; clearing without the test would
  // wipe out that one.
  if (gameManager == this) gameManager = nullptr;
  // Leaving the scene in slow motion must not slow the next one.
  if (inSlowMo) CloseSlowMo();
}

// ---- Start sequence -------------------------------------------------------------------------------

void GameManager_A::StartGame() {
  // The box may close after this manager is gone, so the callback holds a checked reference
  // instead of a bare this.
  engine::Ref<GameManager_A> self(this);
  MyAdManager::Instance()->MyShowStartBox([self] {
    if (self) self->AfterStartBox();
  });
}

void GameManager_A::SaveUserNameOnStartPlay() {
  std::string typed;
  // The input's text is preferred because the label is only its display; the label serves when no
  // input is found above it.
  if (auto* input = InputOf(isimText.get())) typed = input->text;
  else if (isimText) typed = isimText->text;
  std::string saved = PrefManager::GetUserName();
  // Three outcomes: a typed name is stored, an empty entry keeps the saved name, and an empty
  // entry with nothing saved stores the default.
  if (saved.empty()) PrefManager::SetUserName(typed.empty() ? "你" : typed);
  else if (!typed.empty()) PrefManager::SetUserName(typed);
}

void GameManager_A::AfterStartBox() {
  // Has to run before SetMyInfo, which would otherwise show the old name on the label.
  SaveUserNameOnStartPlay();
  // The labels were filled before a name was typed; the player's shows the name from this match on.
  if (auto* labels = world().FindObjectOfType<InfoManager>(true)) labels->SetMyInfo();
  SetActive(baslangicPanel, false);
  SetActive(baslangicWaitingPanel, true);
  // The coroutine carries the sequence on: waiting panel, then BaslangicTimer, then
  // StartGameAfterCount, which sets gameStarted.
  StartCoroutine(BaslangicPanelWaiting());
  baslangic_adam();
  spawn_yerlestir(0.2f);
  BGMManager::Instance()->StopBGM();
}

engine::Routine GameManager_A::BaslangicPanelWaiting() {
  // Twelve waits of 0.25 s make 3 seconds. phase runs 3, 2, 1 for one, two and three dots, then
  // returns to 3, so the dots cycle four times.
  int counter = 12, phase = 3;
  do {
    co_await engine::WaitForSecondsRealtime(0.25);
    --counter;
    if (phase <= 0) phase = 3;
    SetText(baslangicUcNokta, phase == 3 ? "." : phase == 2 ? ".." : "...");
    --phase;
  } while (counter > 0);

  // Freezes the game while the fighters appear and the countdown runs. The countdown waits in real
  // time and so still advances; StartGameAfterCount sets the scale back to 1, and without that
  // call the match would stay frozen.
  Time::timeScale = 0.0f;
  // The start screen's figure gives way to the playable one in the same step as the cameras
  // change, so the two are not seen together.
  SetActive(player_bas, false);
  SetActive(player, true);
  SetActive(baslangicKamera, false);
  if (oyunCamera) oyunCamera->SetEnabled(true);
  RandomPlayerAc();
  SetActive(baslangicWaitingPanel, false);
  StartCoroutine(BaslangicTimer());
  SetActive(infos, true);
}

engine::Routine GameManager_A::BaslangicTimer() {
  if (baslangicTimer) baslangicTimer->gameObject().SetActive(true);
  SetActive(tutorial, true);
  int count = 3;
  while (true) {
    SetText(baslangicTimer, std::to_string(count));
    // 3, 2 and 1 stand for a second each; 0 leaves the loop without a wait, so play begins 3
    // seconds after the countdown started.
    if (count <= 0) break;
    co_await engine::WaitForSecondsRealtime(1.0);
    --count;
  }
  SetText(baslangicTimer, "GO");
  StartGameAfterCount();
}

void GameManager_A::StartGameAfterCount() {
  if (baslangicTimer) baslangicTimer->gameObject().SetActive(false);
  SetParentActive(zaman.get(), true);
  SetParentActive(score.get(), true);
  // Ends the freeze that BaslangicPanelWaiting began.
  Time::timeScale = 1.0f;
  gameStarted = true;
}

// ---- Each frame -----------------------------------------------------------------------------------

void GameManager_A::EndBoxIfNoEndPanel() {
  // An active end panel means the end has already been announced. If the player fell earlier,
  // HumanOut opened the panel, and the later end of the match does not bring up a second box.
  if (!oyunBitisPanel || !oyunBitisPanel->activeSelf()) MyAdManager::Instance()->MyShowEndBox(nullptr);
}

void GameManager_A::Update() {
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::U)) PlayerPrefs::SetInt(PrefKeys::LevelScore, 0);
  if (Input::GetKeyDown(KeyCode::R)) PrefManager::SetRank(PrefManager::GetRank() + 1);

  // Eliminate leaves the last fighter on the list, so size 1 means the match is decided. oncet is
  // needed because the size stays 1 and TimesUp would otherwise run in every following frame.
  if (allPlayers.size() == 1 && oncet) {
    oncet = false;
    EndBoxIfNoEndPanel();
    BGMManager::Instance()->ResumeBGM(Const::BGM1);
    TimesUp();
  }
  // Comes after the end check on purpose to be aware of: if the player is the second-last to fall,
  // TimesUp opens the panel first, and HumanOut then fills in place and bonus without another end
  // box.
  if (dustum) HumanOut();
}

void GameManager_A::FillPlaceBonus() {
  // Stores the value in add_score_deg, which the colour, the saved AddScoreDeg and NextLevel all
  // read, so this has to run before them.
  auto bonus = match_rules::BonusForPlace(Siralamam());
  add_score_deg = bonus.value;
  SetText(score, bonus.text);
}

void GameManager_A::HumanOut() {
  // Cleared at once, so one fall is handled in one frame only.
  dustum = false;
  // A winner can still fall after the end: its place and bonus are already on the end panel.
  if (!once_odul) return;
  // TimesUp tests the same flag, so place and bonus are settled by whichever of the two comes
  // first.
  once_odul = false;
  EndBoxIfNoEndPanel();
  int place = Siralamam();
  SetText(matchRank, std::to_string(place));
  PlayerPrefs::SetInt(PrefKeys::Siralamam, place);
  SetText(Level_score, std::to_string(PlayerPrefs::GetInt(PrefKeys::LevelScore)));
  FillPlaceBonus();
  // NextLevel adds the bonus without a lower limit. A score of 5 with a bonus of -10 would be
  // stored as -5, and this lifts it back to 0.
  if (PlayerPrefs::GetInt(PrefKeys::LevelScore) <= 0) PlayerPrefs::SetInt(PrefKeys::LevelScore, 0);
  // Copied right away, because LateUpdate overwrites the score label with the elimination count in
  // the same frame.
  if (score && add_score) add_score->text = score->text;
  ColourPlaceBonus();
  PlayerPrefs::SetInt(PrefKeys::AddScoreDeg, add_score_deg);
  ShowEndPanelSoon();
}

void GameManager_A::ShowEndPanelSoon() {
  // The score change is due half a second before the continue button appears, so the player sees
  // it before being able to leave.
  Invoke(&GameManager_A::score_degis, 1.5f);
  SetActive(oyunBitisPanel, true);
  Invoke(&GameManager_A::showcontinue, 2.0f);
}

void GameManager_A::ColourPlaceBonus() {
  // Reads the sign of add_score_deg, so FillPlaceBonus must have run; a bonus of 0 takes the gain
  // colour.
  if (add_score) add_score->color = add_score_deg < 0 ? bonusLossColor : bonusGainColor;
}

void GameManager_A::LateUpdate() {
  using engine::Input;
  using engine::KeyCode;
  (void)Input::GetKeyDown(KeyCode::F);
  // Rewritten each frame, so text that other methods put on this label lasts only until here.
  // Without me the count shows 0.
  SetText(score, std::string("淘汰 : ") + std::to_string(me ? me->myScore : 0));
  // A player who fell while down leaves the wake bar up; it has no meaning once the end panel is shown.
  if (oyunBitisPanel && oyunBitisPanel->activeSelf()) SetParentActive(firlatma.get(), false);
  if (Input::GetKeyDown(KeyCode::G)) PlayerPrefs::SetInt(PrefKeys::Level, PlayerPrefs::GetInt(PrefKeys::Level) + 1);
  if (Input::GetKeyDown(KeyCode::P)) PlayerPrefs::DeleteAll();
}

// ---- End of the match -----------------------------------------------------------------------------

void GameManager_A::TimesUp() {
  gameOver = true;
  // Slow motion is closed before the end sequence, so the winner's movements and the delayed calls
  // do not start under it.
  if (inSlowMo) CloseSlowMo();
  ScreenFlasher();
  PlayerController_A* winner = nullptr;
  // Only a fighter still on the list can win. If KazananOyuncu matches none of them, winner stays
  // null and the code below takes the branch for a lost match with an empty name.
  for (size_t i = 0; i < allPlayers.size(); ++i) {
    PlayerController_A* f = allPlayers[i].get();
    if (f && f == KazananOyuncu()) {
      f->GameOverKalkis();
      winner = f;
    }
  }
  if (oyunCamera)
    if (auto* cam = oyunCamera->GetComponent<Kamera_A>()) cam->KazanmaKameraYaklastir();

  int rank = 0;
  if (winner && winner == me.get()) {
    // Raised before RankDoldur is called, so that anything reading the saved rank from there on
    // gets the new one.
    PrefManager::SetRank(PrefManager::GetRank() + 1);
    SetActive(VictoryYazi, true);
    SetText(matchWinner, "Match Winner " + PrefManager::GetUserName());
    RankDoldur();
  } else {
    SetActive(VictoryYazi, false);
    std::string name;
    // Another fighter's name is read from its label, on the second child as in
    // elimination::DisplayName; any missing link leaves it empty.
    if (winner && winner->takipEdecekObje)
      if (engine::Transform* label = winner->takipEdecekObje->GetChild(1))
        if (auto* text = label->gameObject().GetComponent<engine::TextMesh3D>()) name = text->text;
    SetText(matchWinner, "Winner: " + name);
    rank = PrefManager::GetRank();
    if (oyunSonuRankBar) oyunSonuRankBar->fillAmount = match_rules::RankBarFill(rank);
  }

  // Tests membership of the list and not victory, so a player still standing gets a place even
  // when KazananOyuncu names someone else.
  bool humanSurvived = me && std::find(allPlayers.begin(), allPlayers.end(), me) != allPlayers.end();
  // When the player fell earlier, HumanOut has already settled place and bonus, and this block
  // must not replace them.
  if (humanSurvived && once_odul) {
    once_odul = false;
    SetText(Level_score, std::to_string(PlayerPrefs::GetInt(PrefKeys::LevelScore)));
    FillPlaceBonus();
    if (PlayerPrefs::GetInt(PrefKeys::LevelScore) <= 0) PlayerPrefs::SetInt(PrefKeys::LevelScore, 0);
    // The bonus text is built from the number here, so it does not depend on the score label as
    // the copy in HumanOut does.
    SetText(add_score, match_rules::SignedText(add_score_deg));
    ColourPlaceBonus();
    PlayerPrefs::SetInt(PrefKeys::AddScoreDeg, add_score_deg);
    Invoke(&GameManager_A::score_degis, 1.5f);
    SetText(killScore, std::to_string(me->myScore));
    SetParentActive(score.get(), false);
    SetParentActive(zaman.get(), false);
    int place = Siralamam();
    SetText(matchRank, std::to_string(place));
    PlayerPrefs::SetInt(PrefKeys::Siralamam, place);
  }
  // Opened last and in both outcomes; Update asks EndBoxIfNoEndPanel before calling TimesUp, since
  // afterwards the panel would already count as open.
  SetActive(oyunBitisPanel, true);
  Invoke(&GameManager_A::showcontinue, 2.0f);
}

void GameManager_A::showcontinue() { SetActive(continueButton, true); }

// ---- Continue ---------------------------------------------------------------------------------------

void GameManager_A::NextLevel() {
  // The scene changes only at the next frame's start; a second press before then would count the
  // continue, the win and the level again.
  if (!once_devam) return;
  once_devam = false;
  // Counts continues. From 0 it goes 1, 2; at 2 the review is requested, the value is set to 3 and
  // the increment below makes it 4. The request branch is therefore not reached again, even if the
  // device was offline.
  int reque = PlayerPrefs::GetInt(PrefKeys::Reque);
  if (reque == 2) {
    Log::Debug("Reqqqqqqq");
    if (engine::Device::isOnline()) engine::Device::RequestReview();
    PlayerPrefs::SetInt(PrefKeys::Reque, 3);
  } else if (reque >= 3) {
    Log::Debug("Reqqqqqqq------------------------");
    // From then on each continue also raises Rklm.
    PlayerPrefs::SetInt(PrefKeys::Rklm, PlayerPrefs::GetInt(PrefKeys::Rklm) + 1);
  }
  PlayerPrefs::SetInt(PrefKeys::Reque, PlayerPrefs::GetInt(PrefKeys::Reque) + 1);

  if (!once_sayac)
    PlayerPrefs::SetInt(PrefKeys::LevelScore, PlayerPrefs::GetInt(PrefKeys::LevelScore) + add_score_deg);

  // The player may continue after falling while others still fight. That counts as leaving: the
  // saved level loads again, with no results scene and no level gain.
  if (!gameOver) {
    LevelManager::LoadByIndex(PlayerPrefs::GetInt(PrefKeys::Level));
    return;
  }
  // Still being on the list after the end is what counts as a win here; only then do Scorenew and
  // the saved level move on.
  if (me && std::find(allPlayers.begin(), allPlayers.end(), me) != allPlayers.end()) {
    int level = PlayerPrefs::GetInt(PrefKeys::Level);
    PlayerPrefs::SetInt(PrefKeys::Scorenew, PlayerPrefs::GetInt(PrefKeys::Scorenew) + 1);
    // The random number is drawn here and passed in, so LevelAfterWin itself receives its chance
    // from outside.
    PlayerPrefs::SetInt(PrefKeys::Level, match_rules::LevelAfterWin(level, engine::Random::Range(0.0f, 4.1f)));
  }
  LevelManager::LoadByIndex(LevelManager::resultsIndex);
}

void GameManager_A::loadlevel(int i) { LevelManager::LoadByIndex(i); }

void GameManager_A::loadlevelText(const std::string& index) {
  char* end = nullptr;
  long i = std::strtol(index.c_str(), &end, 10);
  // The whole text must be a number: "3" loads 3, while "3a" and an empty text give -1.
  loadlevel(end && *end == '\0' && !index.empty() ? static_cast<int>(i) : -1);
}

REGISTER_COMPONENT(GameManager_A) {
  t.Field("hitParticle", &GameManager_A::hitParticle);
  t.Field("buyukHitParticle", &GameManager_A::buyukHitParticle);
  t.Field("explParticle", &GameManager_A::explParticle);
  t.Field("tozParticle", &GameManager_A::tozParticle);
  t.Field("ucanTekmeParticle", &GameManager_A::ucanTekmeParticle);
  t.Field("kafaBuyumeParticle", &GameManager_A::kafaBuyumeParticle);
  t.Field("screenFlash", &GameManager_A::screenFlash);
  t.Field("bayilmaEfekt", &GameManager_A::bayilmaEfekt);
  t.Field("slowMoEfect", &GameManager_A::slowMoEfect);
  t.Field("perfectYazilar", &GameManager_A::perfectYazilar);
  t.Field("kurtulduyazilar", &GameManager_A::kurtulduyazilar);
  t.Field("yakalandiyazilar", &GameManager_A::yakalandiyazilar);
  t.Field("puan_yazi", &GameManager_A::puan_yazi);
  t.Field("allPlayers2", &GameManager_A::allPlayers2);
  t.Field("null_point", &GameManager_A::null_point);
  t.Field("zaman", &GameManager_A::zaman);
  t.Field("score", &GameManager_A::score);
  t.Field("slowdownfactor", &GameManager_A::slowdownfactor);
  t.Field("slowdownLength", &GameManager_A::slowdownLength);
  t.Field("oyunBitisPanel", &GameManager_A::oyunBitisPanel);
  t.Field("VictoryYazi", &GameManager_A::VictoryYazi);
  t.Field("matchWinner", &GameManager_A::matchWinner);
  t.Field("killScore", &GameManager_A::killScore);
  t.Field("matchRank", &GameManager_A::matchRank);
  t.Field("add_score", &GameManager_A::add_score);
  t.Field("Level_score", &GameManager_A::Level_score);
  t.Field("bonusGainColor", &GameManager_A::bonusGainColor);
  t.Field("bonusLossColor", &GameManager_A::bonusLossColor);
  t.Field("oyunSonuRankBar", &GameManager_A::oyunSonuRankBar);
  t.Field("baslangicPanel", &GameManager_A::baslangicPanel);
  t.Field("baslangicKamera", &GameManager_A::baslangicKamera);
  t.Field("oyunCamera", &GameManager_A::oyunCamera);
  t.Field("infos", &GameManager_A::infos);
  t.Field("rankisimler", &GameManager_A::rankisimler);
  t.Field("rankResimler", &GameManager_A::rankResimler);
  t.Field("rankText", &GameManager_A::rankText);
  t.Field("rankBar", &GameManager_A::rankBar);
  t.Field("isimText", &GameManager_A::isimText);
  t.Field("placeHolderText", &GameManager_A::placeHolderText);
  t.Field("your_level_bas", &GameManager_A::your_level_bas);
  t.Field("oyunDegerler", &GameManager_A::oyunDegerler);
  t.Field("tutorial", &GameManager_A::tutorial);
  t.Field("tutorial2", &GameManager_A::tutorial2);
  t.Field("tutorial3", &GameManager_A::tutorial3);
  t.Field("digerOyuncular", &GameManager_A::digerOyuncular);
  t.Field("baslangicTimer", &GameManager_A::baslangicTimer);
  t.Field("baslangicWaitingPanel", &GameManager_A::baslangicWaitingPanel);
  t.Field("baslangicUcNokta", &GameManager_A::baslangicUcNokta);
  t.Field("player", &GameManager_A::player);
  t.Field("player_bas", &GameManager_A::player_bas);
  t.Field("kalkis_bar", &GameManager_A::kalkis_bar);
  t.Field("kamera_ilk", &GameManager_A::kamera_ilk);
  t.Field("takip_edebilir_sayi", &GameManager_A::takip_edebilir_sayi);
  t.Field("firlatma", &GameManager_A::firlatma);
  t.Field("level_yuvarlak", &GameManager_A::level_yuvarlak);
  t.Field("kiyafet", &GameManager_A::kiyafet);
  t.Field("kiyafet2", &GameManager_A::kiyafet2);
  t.Field("renk", &GameManager_A::renk);
  t.Field("gri", &GameManager_A::gri);
  t.Field("kiyafet_deg", &GameManager_A::kiyafet_deg);
  t.Field("adam_renk", &GameManager_A::adam_renk);
  t.Field("adam_govde", &GameManager_A::adam_govde);
  t.Field("locked", &GameManager_A::locked);
  t.Method("StartGame", &GameManager_A::StartGame);
  t.Method("NextLevel", &GameManager_A::NextLevel);
  // Registered as loadlevel but bound to the text version, which parses its argument before
  // calling the integer one.
  t.Method("loadlevel", &GameManager_A::loadlevelText);
  t.Method("showcontinue", &GameManager_A::showcontinue);
  t.Method("test", &GameManager_A::test);
  t.Method("DefineQuality", &GameManager_A::DefineQuality);
  t.Method("sag", &GameManager_A::sag);
  t.Method("sol", &GameManager_A::sol);
  t.Method("OnClickUnLockBtn", &GameManager_A::OnClickUnLockBtn);
  t.Method("RandomPlayerAc", &GameManager_A::RandomPlayerAc);
  t.Method("score_degis", &GameManager_A::score_degis);
  t.Method("RankDoldur", &GameManager_A::RankDoldur);
  t.Method("ScreenFlasher", &GameManager_A::ScreenFlasher);
  t.Method("DoSlowMo", &GameManager_A::DoSlowMo);
  t.Method("CloseSlowMo", &GameManager_A::CloseSlowMo);
  t.Method("SlowMoImageEffect", &GameManager_A::SlowMoImageEffect);
  t.Method("BayilmaEfektor", &GameManager_A::BayilmaEfektor);
  t.Method("SpawnPerfect", &GameManager_A::SpawnPerfect);
  t.Method("SpawnYakaladi", &GameManager_A::SpawnYakaladi);
  t.Method("SpawnKurtuldu", &GameManager_A::SpawnKurtuldu);
  t.Method("VurmaPuanCikart", &GameManager_A::VurmaPuanCikart);
}
