#pragma once
// The fighter record: one per ragdoll fighter, the player's or an opponent's. It holds the body parts
// and joints the fighter drives, the template's tuning values, the state flags every other subsystem
// tests and sets, and the fighter's timed routines: set-up, walking and balance, knock-down and
// getting up. Grabbing, lifting, throwing and strikes add their operations to this record.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class ConfigurableJoint;
class GameObject;
class HingeJoint;
class Image;
class Rigidbody;
class Transform;
}  // namespace engine

class piernasmov;
class Tutunma;
class ForceEkleyici;

/// The ten values kept per joint: the template's own (captured at set-up) and one pose's.
struct JointDegerleri {
  float spring_i = 0, damper_i = 0, tp_i = 0, maxLimit_i = 0, minLimit_i = 0;
  float spring = 0, damper = 0, tp = 0, maxLimit = 0, minLimit = 0;
};

class PlayerController_A : public engine::Component {
 public:
  template <typename T> using Ref = engine::Ref<T>;
  using GameObjectRef = Ref<engine::GameObject>;
  using TransformRef = Ref<engine::Transform>;

  // The six record kinds share one layout; distinct names keep the template lists apart.
  struct SagKolJointDegerler : JointDegerleri {};
  struct SolKolJointDegerler : JointDegerleri {};
  struct BelJointDegerler : JointDegerleri {};
  struct SagKolJointDegerlerY : JointDegerleri {};
  struct SolKolJointDegerlerY : JointDegerleri {};
  struct BelJointDegerlerY : JointDegerleri {};

  /// How the fighter's own body may rotate.
  enum class RotationLocks { Turning, Locked, Free };

  // ---- Body parts ----
  GameObjectRef hips, gogus, kafa, sagOmuz, solOmuz, sagOmuzEk, solOmuzEk, sagKol, solKol, kaval1, kaval2;
  GameObjectRef sagKolTutucu, solKolTutucu;
  TransformRef sagKolForcePoint, solKolForcePoint;
  Ref<piernasmov> p1, p2, p3, p4, k1, k2, k3, k4;
  Ref<engine::Animator> m_animator;
  GameObjectRef m_animation;

  // ---- Effects and attachments ----
  GameObjectRef sleepParticle, yurumeParticle1, yurumeParticle2, Tac;
  TransformRef takipEdecekObje;
  GameObjectRef kameraKazanmaNoktasi, effect_kaldiririyor, trgt;
  std::vector<Ref<engine::Collider>> boxes;
  TransformRef agent;
  TransformRef currentTarget;

  // ---- Tuning ----
  float ileriForce = 0, minAnimHiz = 0, rotationAnimHiz = 0, donusAngularVelocityTreshold = 0, ziplama_deg = 0;
  bool force_izin = true;
  float saggerilmespringhiz = 0, saggerilmetargetposhiz = 0, saggerilmesure = 0, sagvuruspringhiz = 0,
        sagvurustargetposhiz = 0, sagvurussure = 0, solgerilmespringhiz = 0, solgerilmetargetposhiz = 0,
        solgerilmesure = 0, solvuruspringhiz = 0, solvurustargetposhiz = 0, solvurussure = 0, sagyumruksure = 0,
        solyumruksure = 0, sagyumrukspring = 0, solyumrukspring = 0, targetposx = 0, targetposy = 0,
        targetposz = 0, targetposw = 0, targetposx2 = 0, targetposy2 = 0, targetposz2 = 0, targetposw2 = 0,
        yumruksure = 0, forcee = 0;
  float kafagerilmespringhiz = 0, kafagerilmetargetposhiz = 0, kafagerilmesure = 0, kafavuruspringhiz = 0,
        kafavurustargetposhiz = 0, kafavurussure = 0;
  float tekmeSpringHiz = 0, tekmeTargetPosHiz = 0, tekmeVurusSure = 0, tekmeToplaSpringHiz = 0,
        tekmeToplaTargetPosHiz = 0, tekmeToplaSure = 0;
  float kuvvet_duvar_for = 0;
  float bayilmaHealth = 0;
  float kalkisSuresi = 0;
  int uyanis_sure = 0;
  /// The player's fighter, down and left without a tap this long (held or not), gets up by itself.
  float untappedWakeSeconds = 10;
  int grab_seviye = 4;
  // Declared by the template, read by nothing.
  float kolKaldirmaForce = 0, yuruyuzOmuzForce = 0, speedOran = 0, speedOran_Anim = 0, maxAnimHiz = 0, MaxHiz = 0,
        minSpring = 0, DonusOmuzForce = 0, rotationSpring = 0, donusTouchTreshold = 0, durusSpringDeger = 0,
        kalkisForce = 0, yumrukYonlendirmeForce = 0, belden_firlat_sure = 0, kuvvet_duvar = 0;
  int layermask = 0, firlatici_bolge = 0;

  // ---- Identity and score ----
  bool isAI = false;
  bool useKlavye = false;
  int number = 0;
  int myScore = 0;

  // ---- Steering (written by the touch controller) ----
  float x = 0, y = 0, angle = 0;

  // ---- State ----
  bool grab = false, grab2 = false, donuyor = false, dustu = false, yatiyor = false, yerde = false, kaydir = false,
       oldu = false, kaldiririyor = false, kollarhavada = false, egildi = false, durdu = false,
       yumrukAtiyor = false, kafaAtiyor = false, tekrarYumrukAtabilir = true, tekrarKafaAtabilir = true,
       tekmeAtabilir = true, tekme_havada = false, duvar = false, duvarda = false, firlatici_kontrol = true,
       tekbirak = true, yeniKalkti = false, firlat_touch = true;
  /// From the start of a lift until the hands let go: the right hand carries the held fighter overhead.
  bool carrying = false;
  /// A collision with another fighter at this relative speed (m/s) or more is heard as a hit; a fighter
  /// whose body sinks below this height has gone over the edge and is heard falling.
  float hitSoundSpeed = 6.0f, fallSoundBelow = -0.5f;
  /// The shortest gap, in seconds of real time, between two hit sounds: a pile-up is one thud, not a roll.
  static constexpr double kHitSoundGap = 0.15;

  // ---- Other fighters ----
  Ref<PlayerController_A> suanBeniTutan, enSonTutan, onumdeki, yerdeki, arkamdaki;
  TransformRef tutundugu_duvar;

  // ---- Counters ----
  float uyanis = 0;
  int temp_uyanis = 0;
  float uyanis_duvar = 0;
  float duvar_timer = 0;
  float kalkisTime = 0;
  float kaldirma_kontrol_time = 0;
  engine::Vector3 pos{};

  // ---- Joint values ----
  std::vector<SagKolJointDegerler> sagKolJointler;
  std::vector<SolKolJointDegerler> solKolJointler;
  BelJointDegerler belJoint;
  std::vector<SagKolJointDegerlerY> sagKolJointlerYumruk;
  std::vector<SolKolJointDegerlerY> solKolJointlerYumruk;
  std::vector<BelJointDegerlerY> belJointDegerlerYumruk;

  // ---- Engine callbacks ----
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  /// The winner of a match stands up facing the camera and holds its celebration pose.
  void GameOverKalkis();

  // ---- Set-up, registration, hands, growth, removal ----
  void KolInitializeDegerleriAyarla();
  void ForceEkleyicileriInitializeEt();
  void AddPLayers();
  void layer_control();
  void firlatici_kontroll();
  void DonusInit();
  void once_el_kalk();
  void KolJointleriDestroyEt();
  void KafaVeKollarBuyut();
  void buyutu();
  /// Shown again after the growth's hiding, larger while the score is low.
  void ScaleUp();
  void wait_active();
  engine::Routine KafaVeKolBounceBuyut();
  void stop_all_courotine();
  void deathh();
  void stop_all_courotine_death();

  // ---- Walking and balance ----
  void DonusVeYurume();
  /// The velocity walking gives the pelvis: along its forward axis, without lifting it.
  engine::Vector3 WalkingVelocity(const engine::Rigidbody& hipsBody) const;
  void KollarHareket();
  void OransalDegerler();
  engine::Routine sayac();
  void LimitAc();
  void rot_hesap();
  void crouch();

  // ---- Knock-down and recovery ----
  void Dusus();
  void Dusus_yumruk();
  void TekmeYemeDusus() {}
  void AgirlikHafiflet();
  void TekrarEskiAgirliginaGetir(engine::Transform& part);
  void SpringleriKapat();
  void SpringleriAc();
  void TumRbKinematikYap();
  void TumRbKinematikAc();
  void TumHizlariSifirla();
  void BoxColliderKapat();
  void BoxColliderAc();
  void yere_dustu();
  void hareket_false();
  void AI_kalkis_fonk();
  void Kalkis();
  engine::Routine _KalkisYavas();
  void TekmeKalkis();
  engine::Routine _TekmeKalkisYavas();
  void yumusama_kontroll();
  engine::Routine yumusama2();

  // ---- Reach, hold and resist: bodies come with the grabbing work ----
  void TutmakIcinUzan(engine::Transform& target);
  void grab_false();
  void kol_enable();
  engine::Routine diren();
  // ---- Lifting ----
  void waiting();
  void el_kaldir();
  // ---- Throwing, release and walls ----
  void BeldenFirlat();
  void DisardanFirlat();
  /// Clinging duties run after each frame: taps towards the fling, the frame limit, an opponent's fling.
  void DuvarGorevleri();
  /// Clears the held fighter's current holder through the hand that holds it.
  void ReleaseHeldFighter();
  void diren_false_fonk();
  void egil();
  void Kaldir();
  void Kaldir_yatiyor();
  void Kaldir2();
  void kaldiririyor_false();
  void waiting2();
  void KollariSerbestBirak();
  void once_birakma_kontrol();
  void duvardan_firlat();
  void gogusten_firlat();
  void duvardan_kurtuldu();
  /// Gives the held fighter's parts their layer back after a release.
  void layer_deg();

  // ---- Strikes: punches with either arm, the headbutt and the flying kick ----
  // Each entry takes the transform the strike is aimed at (none is allowed); the punch routines carry
  // it from phase to phase without reading it, the kick steers towards it.
  void SagKolYumrukAtma(engine::Transform* target);
  void SolKolYumrukAtma(engine::Transform* target);
  void SagKolYumrukAtma2(engine::Transform* target);
  void SolKolYumrukAtma2(engine::Transform* target);
  void SagKolYumrukGerilme(engine::Transform* target);
  void SolKolYumrukGerilme(engine::Transform* target);
  void SagKolYumrukGerilme2(engine::Transform* target);
  void SolKolYumrukGerilme2(engine::Transform* target);
  void SagKolYumrukAtis(engine::Transform* target);
  void SolKolYumrukAtis(engine::Transform* target);
  void SagKolYumrukAtis2(engine::Transform* target);
  void SolKolYumrukAtis2(engine::Transform* target);
  void SagKolToparlama();
  void SolKolToparlama();
  void TekrarYumrukAtabilir();
  engine::Routine yumruk_say();
  void KafaAtma(engine::Vector3) {}
  void KafaAtmaGerilme();
  void KafaAtmaVurus();
  void KafaAtmaToparlama();
  void TekrarKafaAtabilir();
  void TekmeAt(engine::Transform* target);
  void TekmeZipla(engine::Transform* target);
  void TekmeYonlendir(engine::Transform* target);
  void TekmeBasla();
  void TekmeToparla();
  void TekmeAttirici() {}
  /// Punch-counter value (the counter routine and the headbutt's recovery add to it).
  int punchCount() const { return sag_yum; }
  bool punchCounted() const { return yumruk; }
  /// Reach of the fighter's strikes, metres along the ground from its body: a punch gesture aims at
  /// the opponent ahead within yumrukMenzili and butts one within kafaMenzili; a kick gesture flies at
  /// the standing opponent ahead within tekmeMenzili, or at the point tekmeNoktasi straight ahead.
  float yumrukMenzili = 1.3f, kafaMenzili = 0.8f, tekmeMenzili = 5.0f, tekmeNoktasi = 4.0f;
  /// A kick closes in on its target along the ground at tekmeYaklasma × the distance left (per second),
  /// at most tekmeHizSiniri (m/s), and stops within tekmeVarisMesafesi (m) of it.
  float tekmeHizSiniri = 8.0f, tekmeYaklasma = 4.0f, tekmeVarisMesafesi = 0.8f;
  /// The sign of a thigh hinge's angle that swings the leg forward: the kick drives the thighs towards
  /// 90 degrees that way.
  float tekmeUylukYonu = 1.0f;
  /// Punches, headbutts and kicks this fighter has started.
  int vurusSayisi = 0;
  /// Bodies this fighter's strike pushers have shoved.
  int itmeSayisi = 0;

  // ---- Helpers other subsystems use ----
  PlayerController_A();
  ~PlayerController_A() override;
  PlayerController_A(const PlayerController_A&) = delete;
  PlayerController_A& operator=(const PlayerController_A&) = delete;
  /// Every fighter record in the process (templates' own included): a handful, cheap to look through
  /// where a physics query could only matter for one in some state.
  static const std::vector<PlayerController_A*>& Every();
  engine::Rigidbody* body() const { return rb; }
  void SetRotationLocks(RotationLocks locks);
  /// The fighter that owns a body part: the part's root, its child 0, the record on it.
  static PlayerController_A* Of(const engine::Transform& part);
  /// Hinge joint on the object, or null.
  static engine::HingeJoint* Hinge(engine::GameObject* obj);
  static engine::ConfigurableJoint* Drive(engine::GameObject* obj);
  engine::HingeJoint* rootHinge() const;
  float initialHealth() const { return initialBayilmaHealth; }
  bool sleepShown() const;
  void SetLegDriversStop(bool stop);
  /// A throw zone of the throwing work, known by its registered type name.
  static bool IsThrowZone(const engine::Collider& collider);

 private:
  friend class Tutunma;
  engine::Routine diren_false();
  engine::Routine _Egil();
  engine::Routine _Kaldir();
  engine::Routine _Kaldir_yatiyor();
  /// What both lifts do first (the claim counts as a lift) and last (arms raised, no longer bent).
  void LiftBegins();
  void LiftEnds();
  engine::Routine _Kaldir2();
  void kaldir_sonrasi();
  engine::Routine _BeldenFirlat();
  engine::Routine _Serbest();
  engine::Routine _BeldenFirlat2();
  engine::Routine _BeldenFirlat3();
  void BirakmaForce();
  engine::Routine _SagKolBirak();
  engine::Routine _SolKolBirak();
  engine::Routine _SagKolBirak2();
  engine::Routine _SolKolBirak2();
  engine::Routine _duvardan_firlat();
  engine::Routine KazananHareketi();
  void FaceMainCamera();
  void AfterFrameDown();
  void AfterFrameStanding();
  /// Gets the player's fighter up once it has lain untouched and untapped for untappedWakeSeconds.
  void WakeWhenLeftAlone();
  void ShoulderPose(bool turning, bool mayTurnPose, bool mayRestPose, float restRate);
  void HeadWobble();
  void ForwardProbe();
  engine::Vector3 AgentPathEnd() const;
  void SetWalkingDust(bool on);
  /// After each frame while standing: the body upright, lifted back out of the floor it stood on.
  void HoldUpright();
  /// After each frame while standing: hanging by its arms from an edge for a while, the fighter drops.
  void LetGoOfAnEdge();
  /// After each frame while standing: standing on another fighter for a while, the fighter drops off.
  void GetOffAFighter();
  /// The registered fighter this one stands on, if any.
  PlayerController_A* FighterUnderfoot() const;
  /// Radius of the body's own capsule in the world.
  float BodyRadius() const;
  /// After each frame: the name label over the fighter, or, held, stacked above its holder's label.
  void PlaceNameLabel();
  /// World height of the lowest point of the body's own capsule.
  float SupportBottom() const;
  void ShowSleep(bool on);
  void RestoreWaistLimits();
  engine::Image* Bar() const;
  void HitStrikePushersOff() { ForceEkleyicileriInitializeEt(); }
  void HitSound(const engine::Collision& collision);
  void FallAndEliminationSounds();
  std::vector<engine::HingeJoint*> AllHinges(engine::Transform& under) const;
  engine::Routine _SagKolYumrukGerilme(TransformRef target);
  engine::Routine _SolKolYumrukGerilme(TransformRef target);
  engine::Routine _SagKolYumrukGerilme2(TransformRef target);
  engine::Routine _SolKolYumrukGerilme2(TransformRef target);
  engine::Routine _SagKolYumrukAtis(TransformRef target);
  engine::Routine _SolKolYumrukAtis(TransformRef target);
  engine::Routine _SagKolYumrukAtis2(TransformRef target);
  engine::Routine _SolKolYumrukAtis2(TransformRef target);
  // What the named punch routines share; `right` picks the arm, `variant` 2 strikes without the
  // forearm impulse.
  engine::Routine _YumrukGerilme(bool right, int variant, TransformRef target);
  engine::Routine _YumrukAtis(bool right, int variant, TransformRef target);
  void YumrukToparlama(bool right);
  void SetStrikePusher(engine::GameObject* part, bool on);
  engine::Routine _KafaAtmaGerilme();
  engine::Routine _KafaAtmaVurus();
  engine::Routine _KafaAtmaToparlama();
  engine::Routine _TekmeYonlendir(TransformRef target);
  engine::Routine TekmeAtis();
  engine::Routine TekmeToparlayis();
  void KickEffects();
  void EndInterruptedStrikes();

  engine::Rigidbody* rb = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  GameObjectRef bacak1, bacak2;
  float birak_spr = 500, mesafe_fir = 10, firlat_time = 1;
  bool firlatici_mesafe = false;
  float initialBayilmaHealth = 0;
  bool enter = false;
  Ref<engine::Collider> temp_col;
  Ref<engine::Rigidbody> cnbsag;
  bool deneme = true;
  bool oncet = true, oncet2 = true, oncett2 = true, once = true, AI_kalkis = true, el_kalk = false, once_yer = true,
       once_duvarda = true, oto_firlatma = true, tutma_yumusama = true, yumusama_kontrol = true, degg = true,
       yumruk = true, once_birakma = true;
  float timerKol = -0.4f, timerSag = 0, timerSol = 0, temp_rot = 0, temp = 1;
  engine::Vector3 pos1{};
  float dist = 0;
  float untappedDown = 0;
  bool untappedHeld = false;  // whether it was held while untappedDown counted
  float hangingFor = 0;  // seconds hanging from an edge by the arms, see LetGoOfAnEdge
  float onFighterFor = 0;  // seconds standing on another fighter, see GetOffAFighter
  int sag_yum = 0;
  float kaldiriyortimer = 0, capsuleHeight = 0;
  engine::Vector3 takipci_offset{}, tac_offset{};
  int temp_layer2 = 0, temp_layer = 0;
  bool sleepVisible = false;
  /// The fighter's local yaw when it leapt.
  float tekmeYaw = 0;
  bool fallHeard = false, eliminationHeard = false;
};

