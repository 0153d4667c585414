#pragma once
// The match manager: one per match scene. It runs a match from the start panel to the hand-over to the
// results scene and owns the shared lists through which fighters, AI drivers, spawn points, throw points
// and elimination zones find each other. Everyone reaches it through GameManager_A::gameManager.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace engine {
class GameObject;
class Transform;
class Text;
class Image;
class Camera;
class Material;
class MeshRenderer;
}  // namespace engine

class AIController;
class PlayerController_A;
class SpawnPoint;
class ThrowPoint;
class OyunZorlasmaDegerleri;

class GameManager_A : public engine::Component {
 public:
  template <typename T> using Ref = engine::Ref<T>;
  using GameObjectRef = Ref<engine::GameObject>;
  using TextRef = Ref<engine::Text>;
  using ImageRef = Ref<engine::Image>;

  GameObjectRef continueButton;

  static inline GameManager_A* gameManager = nullptr;

  // Effect templates; only the flying-kick effect is used (by the kick).
  GameObjectRef hitParticle, buyukHitParticle, explParticle, tozParticle, ucanTekmeParticle, kafaBuyumeParticle;
  // Full-screen overlays whose opacity the flash, faint and slow-motion effects drive.
  ImageRef screenFlash, bayilmaEfekt, slowMoEfect;
  // Pop-up text templates; one is picked at random per pop-up.
  std::vector<GameObjectRef> perfectYazilar, kurtulduyazilar, yakalandiyazilar;
  GameObjectRef puan_yazi;

  /// Fighters still in the match; each adds itself shortly after play begins, eliminations remove them.
  std::vector<Ref<PlayerController_A>> allPlayers;
  /// Every fighter of the scene, active or not.
  std::vector<Ref<PlayerController_A>> allPlayers2;
  /// AI wander points.
  std::vector<Ref<engine::Transform>> null_point;
  /// allPlayers by eliminations, highest first; rebuilt by every place or winner query.
  std::vector<Ref<PlayerController_A>> listedPlayers;
  std::vector<Ref<ThrowPoint>> throwPoints;
  std::vector<Ref<SpawnPoint>> spawnPoints;
  std::vector<Ref<PlayerController_A>> bayginoyuncular;
  std::vector<Ref<PlayerController_A>> yerlesmisoyuncular;
  std::vector<Ref<PlayerController_A>> beni_takip_edenler;
  Ref<PlayerController_A> me;

  TextRef zaman;
  TextRef score;
  bool gameOver = false;
  float slowdownfactor = 0.05f;
  float slowdownLength = 2.0f;

  GameObjectRef oyunBitisPanel;
  GameObjectRef VictoryYazi;
  TextRef matchWinner, killScore, matchRank;
  TextRef add_score, Level_score;
  // The place bonus reads as a gain or a loss at a glance.
  engine::Color bonusGainColor{0.49f, 0.77f, 0.11f, 1.0f};
  engine::Color bonusLossColor{0.90f, 0.33f, 0.24f, 1.0f};
  ImageRef oyunSonuRankBar;
  GameObjectRef baslangicPanel;
  GameObjectRef baslangicKamera;
  Ref<engine::Camera> oyunCamera;
  GameObjectRef infos;
  bool gameStarted = false;
  std::vector<std::string> rankisimler;
  std::vector<GameObjectRef> rankResimler;
  TextRef rankText;
  ImageRef rankBar;
  TextRef isimText, placeHolderText;
  TextRef your_level_bas;
  Ref<OyunZorlasmaDegerleri> oyunDegerler;
  GameObjectRef tutorial, tutorial2, tutorial3;
  std::vector<GameObjectRef> digerOyuncular;
  TextRef baslangicTimer;
  GameObjectRef baslangicWaitingPanel;
  TextRef baslangicUcNokta;
  GameObjectRef player;
  GameObjectRef player_bas;
  ImageRef kalkis_bar;
  /// Set by an elimination zone when the human's fighter is out; the next frame fills the end panel.
  bool dustum = false;
  Ref<engine::Transform> kamera_ilk;

  static inline bool firstt = true;
  int takip_edebilir_sayi = 2;
  /// Throw-progress bar: the knocked-down player's waking progress and a clinging player's climb.
  ImageRef firlatma;
  bool level_yuvarlak = false;
  static inline bool ads_timer = true;
  static inline bool timer = true;
  static inline int64_t first_time = 0;

  std::vector<GameObjectRef> kiyafet, kiyafet2;
  std::vector<engine::Color> renk;
  engine::Color gri{0.5f, 0.5f, 0.5f, 1.0f};
  int kiyafet_deg = 0;
  Ref<engine::Material> adam_renk;
  /// Renderers of the player's fighter and of the start figure that wear the outfit's colour.
  std::vector<Ref<engine::MeshRenderer>> adam_govde;
  GameObjectRef locked;

  GameManager_A();
  ~GameManager_A() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Lifecycle.
  void StartGame();
  void NextLevel();
  void loadlevel(int i);
  void showcontinue();
  void test() {}
  void DefineQuality() { maxAINo = 4; }

  // Roster, spawning and outfits.
  void AdjustSelectedPlayers(int howmuch);
  void baslangic_adam();
  void oyunculari_giydir();
  void RandomPlayerAc();
  void OyuncuAc(engine::GameObject* fighter, float delay);
  void spawn_yerlestir(float delay);
  SpawnPoint* SelectedSpawnPoint();
  void sag();
  void sol();
  void OnClickUnLockBtn();

  // Scoring, eliminations and hit effects.
  void AtanaScoreVer(PlayerController_A* credited);
  int Siralamam();
  PlayerController_A* KazananOyuncu();
  void score_degis();
  void RankDoldur();
  void ScreenFlasher();
  void DoSlowMo();
  void CloseSlowMo();
  void SlowMoImageEffect();
  void BayilmaEfektor();
  void SpawnPerfect();
  void SpawnYakaladi();
  void SpawnKurtuldu();
  void VurmaPuanCikart();

  // Targets for the AI drivers.
  PlayerController_A* SelectedTargetPlayer(PlayerController_A* myself);
  ThrowPoint* SelectedThrowPoint(PlayerController_A* myself);
  engine::Transform* SelectedTargetNull(engine::Transform* myself);
  PlayerController_A* SelectedBayginOyuncu(PlayerController_A* myself);
  void BayginOyuncuEkle(PlayerController_A* bayilan);
  void BayginOyuncuCikar(PlayerController_A* bayilan);

  int AddScoreValue() const { return add_score_deg; }
  bool SlowMotionRunning() const { return inSlowMo; }
  int MaxAINo() const { return maxAINo; }
  /// The opponent's driver, beside its record on child 0 of the fighter's root.
  static AIController* DriverOf(engine::GameObject* root);
  /// Carries a fighter whole onto a spawn point, heading included.
  static void PlaceFighter(PlayerController_A& fighter, const engine::Transform& spawn);
  /// How many opponents the last AdjustSelectedPlayers marked.
  int selectedOpponents = 0;
  /// loadlevel for controls, which pass their argument as text.
  void loadlevelText(const std::string& index);

 private:
  void BaslangicPanelDegerleri();
  void SaveUserNameOnStartPlay();
  void AfterStartBox();
  void StartGameAfterCount();
  void TimesUp();
  void HumanOut();
  void ColourPlaceBonus();
  void MyOnCommandCenterUpdateFunction();
  engine::Routine BaslangicPanelWaiting();
  engine::Routine BaslangicTimer();
  engine::Routine wait_analytics();
  engine::Routine banner_show();
  engine::Routine Timer();
  engine::Routine spawn_yerlestir_routine(float delay);
  engine::Routine OyuncuAcRoutine(Ref<engine::GameObject> fighter, float delay);
  engine::Routine sayac();
  engine::Routine RankDoldurRoutine();
  engine::Routine FadeOverlay(Ref<engine::Image> overlay, float startAlpha, float seconds);
  engine::Routine _SlowMoImageEffect();
  void HideAllOutfits();
  void ShowOutfit(int k);
  void ShowEndPanelSoon();
  void FillPlaceBonus();
  void EndBoxIfNoEndPanel();
  void SpawnPopup(const std::vector<GameObjectRef>& templates);
  PlayerController_A* HumanFighter() const;

  std::string interstitialAdUnitId, rewardedAdUnitId, bannerAdUnitId;
  int add_score_deg = 0;
  Ref<PlayerController_A> selectedPlayer;
  bool inSlowMo = false;
  bool oncet = true;
  std::array<engine::Color, 26> colorx{};
  bool banner = false;
  int reklam_deg = 2;
  int maxAINo = 8;
  bool once_sayac = false;
  /// The end panel's place and bonus have yet to be filled for the human (once per match).
  bool once_odul = true;
  /// The continue has yet to act (once per match scene).
  bool once_devam = true;
};
