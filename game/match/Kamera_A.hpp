#pragma once
// The match camera: waits behind the first camera point before play, follows the player from above and
// behind, drifts to the overview once the player is out, jumps on the player's elimination and glides
// to the winner at the end. Also a shake and a field-of-view punch. Every shot keeps the camera's
// heading (the drag steers by screen directions) and is framed by camera_framing.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"
#include "game/match/Kamera_A_framing.hpp"

namespace engine {
class GameObject;
class Transform;
class Rigidbody;
}  // namespace engine
class PlayerController_A;

class Kamera_A : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::Transform> initialCameraPoint;
  float speed = 4.0f;
  engine::Ref<engine::GameObject> kamera_ilk;
  engine::Ref<engine::GameObject> kamera_son;
  engine::Vector3 temp_pos{}, temp_pos2{};

  // The chase shot: looking down at `chasePitch` degrees (steeper, up to `steepestPitch`, while more
  // than `maxSky` of the screen shows no floor), the player's pelvis at `playerOnScreen` of the screen
  // height, from `chaseNear` metres, backing off to `chaseFar` to keep the `framedOpponents` nearest
  // opponents within `frameRadius` metres in view (and any fighter the player has just thrown).
  // Tilted as steep as it goes and still over `maxSky` (the player walking towards the far edge), it
  // comes closer, down to `chaseClosest` metres.
  float chasePitch = 52.0f, steepestPitch = 68.0f, maxSky = 0.2f;
  float playerOnScreen = 0.25f, chaseNear = 16.0f, chaseFar = 26.0f, chaseClosest = 9.0f;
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
  // its feet) at `winTop` of the screen height, looking down at `winPitch` degrees: the band the end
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
  float skyTilt() const { return skyTilt_; }
  /// The fraction of a grid of rays through the screen that meet no floor.
  float SkyFraction() const;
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
  engine::Quaternion ChaseRotation() const;
  engine::Vector3 ChaseGoal(const PlayerController_A& fighter) const;
  std::vector<engine::Vector3> FramedFighters(const PlayerController_A& fighter) const;
  void WinApproach(const PlayerController_A& winner, float step);
  void SteerAwayFromSky();

  engine::Vector3 offset{}, offset2{};
  bool shaking = false, fovayarliyor = false, teleporting = false, kameraYaklasiyor = false;
  bool oncet = true;
  bool son = false;
  float skyTilt_ = 0.0f;
  float skyCloser_ = 0.0f;  // metres the chase shot has come in from chaseNear to show less sky
  float heading_ = 0.0f, overviewPitch_ = 32.5f;
};
