#pragma once
// What a grab hand may do with a body it touches, and the markers that make a collider a wall-hold
// zone or a throw trigger.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class PlayerController_A;

/// Grab kind, stored as an int in scene files.
enum class ObjeTip : int {
  Tutunulabilir = 0,   // holdable: grabbing does nothing with it
  Kaldirilabilir = 1,  // a fighter's body: tied by joints, claimed, knocked down and lifted
  Vurulabilir = 2,     // hittable: grabbing does nothing with it
  TekFirlatma = 3,     // a prop: lifted and thrown without any joint
};

/// On a fighter's grabbable parts and on props.
class ObjeTipi : public engine::Component {
 public:
  ObjeTip objetip = ObjeTip::Tutunulabilir;
  /// The fighter this part belongs to; looked up on every enable, for fighter parts only.
  engine::Ref<PlayerController_A> my_PlayerController;

  void OnEnable() override;
  void SetSuanBeniTutan(PlayerController_A* holder);
  PlayerController_A* GetSuanBeniTutan() const;
};

/// Marks a collider as a wall-hold zone: a left hand touching it clings.
class tutunma_trigger : public engine::Component {};

/// Marks a collider as a throw trigger: an opponent carrying a fighter throws when it walks in.
class FirlatmaTrigger : public engine::Component {};
