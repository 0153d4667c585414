#pragma once
// The kick decider on a trigger volume of the fighter's template. It knows its fighter and notices what
// enters its volume, but decides nothing: kicks are started by the player's gestures and by the
// opponents' strike decisions.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class PlayerController_A;

class TekmeKararVerici : public engine::Component {
 public:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  PlayerController_A* fighter() const { return plc.get(); }
  /// Whether the last collider to enter was itself a trigger.
  bool lastEnteredWasTrigger() const { return lastWasTrigger; }

 private:
  engine::Ref<PlayerController_A> plc;
  bool lastWasTrigger = false;
};
