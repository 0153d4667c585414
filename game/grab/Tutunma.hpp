#pragma once
// A grab hand: tracks what its trigger volume touches, turns a touch into a grab while its fighter
// wants to grab, ties the hands to a held fighter or a wall-hold zone by drive joints, and lets go
// through the fighter when the hold can no longer last. The right hand starts every grab; the left
// joins it on the held fighter's head and is the only hand that catches a wall.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine
class PlayerController_A;

class Tutunma : public engine::Component {
 public:
  bool sagKol = false;
  engine::Ref<PlayerController_A> pc;

  bool tutundu = false;
  engine::Ref<engine::GameObject> tutulanObje;
  bool enter = false;
  engine::Ref<engine::Collider> temp_col;
  engine::Ref<engine::Rigidbody> kafa;
  std::vector<engine::Ref<engine::Transform>> trnsform;
  int layrr = 0;
  engine::Ref<PlayerController_A> tutlanPlayer;
  engine::Ref<engine::Rigidbody> temp_rb;
  /// The prop this hand set off to lift and throw; the release pushes it.
  engine::Ref<engine::Rigidbody> firlatilacakObje;
  /// The fighter's colliders the cling made triggers, made solid again when the cling ends.
  std::vector<engine::Ref<engine::Collider>> duvardaTetik;
  /// Where the right hand carries a lifted fighter: above the holder's chest along its up axis, and to
  /// its right, in metres; how stiffly (per second squared) and how damped (per second).
  float carryHeight = 1.0f, carrySide = 0.37f, carryStiffness = 600.0f, carryDamping = 49.0f;

  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnJointBreak(float breakForce) override;

  void JointAt(engine::Rigidbody& other);
  void JointAt2(engine::Rigidbody& other);
  void JointAt_kontrol();
  void TutulanOyuncuKaldir(PlayerController_A& target);
  void TutulanOyuncuKaldir2(PlayerController_A& target);
  void TutulanObjeKaldir(engine::Rigidbody& prop);
  void Kaldir();
  void Kaldir_yatiyor();
  void karsi_hareket();
  void TutulanObjeFirlat();
  void ConfigurableJointEkle(engine::Rigidbody& other);
  void ConfigurableJointEkle_tutunma(engine::Rigidbody& zone);
  void ConfigurableJointEkle_sagkol(engine::Rigidbody& zoneChild);
  engine::Routine BaslangicTimer(int index);
  void StartGameAfterCount();

  /// Every active object under the body's root moves to the held layer, except the hands' checkers.
  void LayerSwap(engine::Transform& root);
  /// The other grab hand of the same fighter.
  Tutunma* Diger() const;
  bool HasHoldJoint() const;
  /// The fighter this right hand carries overhead now, or null.
  PlayerController_A* CarriedFighter() const;
  engine::Vector3 CarryPoint() const;

 private:
  void Supervise();
  void CarryHeld();
  void HandleTouch();
  void TouchFighter(engine::Collider& col, PlayerController_A& target);
  void ChooseLyingFighter();
  void Tutorials(PlayerController_A* held);
};
