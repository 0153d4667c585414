#include "game/match/GameManager_A.hpp"

GameManager_A::GameManager_A() = default;
GameManager_A::~GameManager_A() = default;

void GameManager_A::Awake() { gameManager = this; }
void GameManager_A::Start() {}
void GameManager_A::Update() {}
void GameManager_A::LateUpdate() {}
void GameManager_A::OnDestroy() {
  if (gameManager == this) gameManager = nullptr;
}
void GameManager_A::StartGame() {}
void GameManager_A::NextLevel() {}
void GameManager_A::loadlevel(int) {}
void GameManager_A::showcontinue() {}
void GameManager_A::AdjustSelectedPlayers(int) {}
void GameManager_A::baslangic_adam() {}
void GameManager_A::oyunculari_giydir() {}
void GameManager_A::RandomPlayerAc() {}
void GameManager_A::OyuncuAc(engine::GameObject*, float) {}
void GameManager_A::spawn_yerlestir(float) {}
SpawnPoint* GameManager_A::SelectedSpawnPoint() { return nullptr; }
void GameManager_A::sag() {}
void GameManager_A::sol() {}
void GameManager_A::OnClickUnLockBtn() {}
void GameManager_A::AtanaScoreVer(PlayerController_A*) {}
int GameManager_A::Siralamam() { return 0; }
PlayerController_A* GameManager_A::KazananOyuncu() { return nullptr; }
void GameManager_A::score_degis() {}
void GameManager_A::RankDoldur() {}
void GameManager_A::ScreenFlasher() {}
void GameManager_A::DoSlowMo() {}
void GameManager_A::CloseSlowMo() {}
void GameManager_A::SlowMoImageEffect() {}
void GameManager_A::BayilmaEfektor() {}
void GameManager_A::SpawnPerfect() {}
void GameManager_A::SpawnYakaladi() {}
void GameManager_A::SpawnKurtuldu() {}
void GameManager_A::VurmaPuanCikart() {}
PlayerController_A* GameManager_A::SelectedTargetPlayer(PlayerController_A* myself) { return myself; }
ThrowPoint* GameManager_A::SelectedThrowPoint(PlayerController_A*) { return nullptr; }
engine::Transform* GameManager_A::SelectedTargetNull(engine::Transform*) { return nullptr; }
PlayerController_A* GameManager_A::SelectedBayginOyuncu(PlayerController_A*) { return nullptr; }
void GameManager_A::BayginOyuncuEkle(PlayerController_A*) {}
void GameManager_A::BayginOyuncuCikar(PlayerController_A*) {}
const std::array<engine::Color, 26>& GameManager_A::Palette() {
  static const std::array<engine::Color, 26> palette{};
  return palette;
}
void GameManager_A::BaslangicPanelDegerleri() {}
void GameManager_A::SaveUserNameOnStartPlay() {}
void GameManager_A::AfterStartBox() {}
void GameManager_A::StartGameAfterCount() {}
void GameManager_A::TimesUp() {}
void GameManager_A::HumanOut() {}
void GameManager_A::MyOnCommandCenterUpdateFunction() {}
engine::Routine GameManager_A::BaslangicPanelWaiting() { co_return; }
engine::Routine GameManager_A::BaslangicTimer() { co_return; }
engine::Routine GameManager_A::wait_analytics() { co_return; }
engine::Routine GameManager_A::banner_show() { co_return; }
engine::Routine GameManager_A::Timer() { co_return; }
