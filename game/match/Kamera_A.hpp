#pragma once
// The match camera: waits behind the first camera point before play, follows the player from above and
// behind, drifts to the overview once the player is out, jumps on the player's elimination and glides
// to the winner at the end. Also a shake and a field-of-view punch. Every shot keeps the camera's
// heading (the drag steers by screen directions) and is framed by camera_framing.

#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"
#include "game/match/Kamera_A_floor.hpp"
#include "game/match/Kamera_A_framing.hpp"

namespace engine {
class GameObject;
class Transform;
class Rigidbody;
}  // namespace engine
class PlayerController_A;

/// How far the chase shot leans away from the sky: `steps` from 0 (the usual shot) to
/// Kamera_A::kMostLean, 1 as steep as allowed, 2 also the player at the top of the lower third, 3 also
/// as near as allowed, 4 also the player as high on the screen as allowed; and `aside`, from -1 (the
/// player `playerAside` left of the middle) to 1 (as far right).
struct ChaseLean {
  float steps = 0.0f;
  float aside = 0.0f;
};

class Kamera_A : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::Transform> initialCameraPoint;
  float speed = 4.0f;
  engine::Ref<engine::GameObject> kamera_ilk;
  engine::Ref<engine::GameObject> kamera_son;
  engine::Vector3 temp_pos{}, temp_pos2{};

  // The chase shot: looking down at `chasePitch` degrees, the player's pelvis at `playerOnScreen` of the
  // screen height, from `chaseNear` metres, backing off to `chaseFar` to keep the `framedOpponents`
  // nearest opponents within `frameRadius` metres in view (and any fighter the player has just thrown).
  // Where that shot would show more than `maxSky` of the screen without floor (the player walking
  // towards the far edge, or a hole beyond it), the shot leans away from the sky as little as it must,
  // in this order: it looks more steeply down, up to `steepestPitch`; it lets the player rise to the
  // top of the lower third; it comes nearer, down to `chaseClosest` metres (and backs off less for the
  // opponents); then, over the last metres before the far edge, where no shot from behind keeps the
  // void off the screen with the player in the lower third, it stops following the player further and
  // lets it rise on the screen, up to `highestPlayer`. At each of these steps, where the shot with the
  // player in the middle across still shows too much (a side edge, a near corner), the player may
  // stand `playerAside` of the way across towards the side where the void is, which leaves less of
  // the screen beside it.
  //
  // Where no lean holds `maxSky` the player's place wins over the bound: the player stays whole on
  // the screen below the top bar, its nearest opponents in view, and the shot shows the least sky
  // that allows. That is the player within a few metres of the far edge and facing it, or looking
  // across a ring's hole: everything above the player on the screen lies beyond the edge, so the sky
  // is about the screen above the player's head, and with the head kept below the top bar
  // (`framedHighest`) that is over a quarter of the screen; in the far corners the side edge adds its
  // own strip beside the player.
  float chasePitch = 52.0f, steepestPitch = 75.0f, maxSky = 0.2f;
  float playerOnScreen = 0.25f, highestPlayer = 0.68f, playerAside = 0.3f;
  float chaseNear = 16.0f, chaseFar = 26.0f, chaseClosest = 9.0f;
  int framedOpponents = 2;
  float frameRadius = 10.0f;
  // Fighters kept in the chase shot stay between these heights of the screen: above the bottom hint
  // panel and below the top bar.
  float framedLowest = 0.14f, framedHighest = 0.74f;
  // The overview after the player is out: the overview point at `overviewOnScreen` of the height, seen
  // at the first camera point's own pitch from the classic distance (in the middle, that is the classic
  // place 14 above and 22 behind it).
  float overviewOnScreen = 0.5f;
  // The win shot: the winner's feet at `winBottom`, the top of its crown (`winnerHeight` metres above
  // its feet, times the winner's growth) at `winTop` of the screen height, looking down at `winPitch` degrees: the band the end
  // panel leaves clear between its card and its button.
  float winPitch = 22.0f, winBottom = 0.22f, winTop = 0.54f, winnerHeight = 2.3f;

  /// How far above and behind the chase shot keeps the overview point: the follow's classic distance.
  static constexpr engine::Vector3 followOffset{0, 14, -22};

  void Start() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  void KameraTeleport();
  void Teleport();
  void TelePorting() { teleporting = false; }
  void KazanmaKameraYaklastir();
  void CameraShaker();
  void FovEfekt();

  bool isTeleporting() const { return teleporting; }
  /// Where the camera waits before play (the chase shot of the first camera point) and where it
  /// drifts once the player is out (the overview point at `overviewOnScreen`).
  engine::Vector3 WaitGoal() const;
  engine::Vector3 OverviewGoal() const;
  /// A camera pose.
  struct Shot {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  /// The most a chase shot leans away from the sky: each whole step is one of the four ways it leans.
  static constexpr float kMostLean = 4.0f;
  using Lean = ChaseLean;
  /// The chase shot of a player (pelvis) at `at`, keeping the `framed` points in view where it can,
  /// leaning `lean` away from the sky.
  Shot ChaseShot(engine::Vector3 at, const std::vector<engine::Vector3>& framed, Lean lean) const;
  /// How far the chase shot should lean, asked again after leaning `from`: the least lean from there up
  /// whose shot shows at most `maxSky` of the screen without floor, the player in the middle across
  /// if that is clear and aside if only that is (when none is clear, the one that shows least, leaning
  /// further only for clearly less); or one
  /// step less when that one is clear too. `clear`, when given, says whether the answer is clear.
  Lean LeanAwayFromSky(engine::Vector3 at, const std::vector<engine::Vector3>& framed, Lean from = {},
                       bool* clear = nullptr) const;
  /// Where asking again and again from `from` comes to rest: the lean the shot settles on while the
  /// player stands at `at`.
  Lean SettledLean(engine::Vector3 at, const std::vector<engine::Vector3>& framed, Lean from = {}) const;
  /// The fraction of a grid of `columns` x `rows` rays through the screen of a camera at `shot` that
  /// meet no floor (on the floor map, which takes moving floors where they stood at the start). Once
  /// more than `atMost` of them miss, it stops and gives the fraction seen so far.
  float SkyFraction(const Shot& shot, int columns, int rows, float atMost = 1.0f) const;
  /// The same for the camera as it stands, on the grid the chase shot leans by.
  float SkyFraction() const;
  /// Whether a shot shows little enough sky for the chase shot to lean no further, as it judges.
  bool IsClear(const Shot& shot) const;
  Lean lean() const { return lean_; }
  bool isAdjustingFov() const { return fovayarliyor; }
  engine::Vector3 Offset() const { return offset; }

 private:
  engine::Routine CamShake();
  engine::Routine FovAyarlayici();
  bool ScorePanelShown() const;
  float FieldOfView() const;
  void SetFieldOfView(float degrees);
  void MoveTo(engine::Vector3 p);
  camera_framing::View ViewAt(float pitch) const;
  engine::Vector3 ChaseAim(const PlayerController_A& fighter) const;
  std::vector<engine::Vector3> FramedFighters(const PlayerController_A& fighter) const;
  void WinApproach(const PlayerController_A& winner, float step);
  void SteerAwayFromSky(const PlayerController_A& fighter);
  const CameraFloorMap& Floor() const;
  float AllowedSky() const;

  /// The layers whose colliders are floor to the camera.
  static constexpr uint32_t kFloorLayers = 1u << 0;

  engine::Vector3 offset{}, offset2{};
  bool shaking = false, fovayarliyor = false, teleporting = false, kameraYaklasiyor = false;
  bool oncet = true;
  bool son = false;
  Lean lean_;      // how far the chase shot leans away from the sky
  Lean leanGoal_;  // and how far it should, asked every few frames
  int leanAsked_ = 1 << 20;  // frames since the last ask: the first frame of play asks
  bool leanClear_ = true;    // whether the last answer was clear
  float heading_ = 0.0f, overviewPitch_ = 32.5f;
  mutable std::optional<CameraFloorMap> floor_;
};
