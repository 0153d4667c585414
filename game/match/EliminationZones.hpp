#pragma once
// The zones that take fighters out of the match: the arena edge, knock-out floors and score zones.
// Each records the leaver's place for the results, credits its last holder and tells the match manager
// when the player is out.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class InfoManager;
class PlayerController_A;
namespace engine {
class Collider;
}

namespace elimination {
/// What differs between the zones when they take a fighter.
struct Rules {
  bool stopRoutinesNow;    // edge: at once; knock-out floor: the fighter's own delayed stop
  bool delayedStop;
  bool cameraJump;
  bool zeroVelocities;
  bool headImpulse;
  bool destroyFighter;
};
/// Takes `fighter` out of the match; false when it was out already.
bool Eliminate(PlayerController_A& fighter, InfoManager* labels, const Rules& rules);
/// The display name stored with a place: the saved name for the player, else the fighter's label.
std::string DisplayName(const PlayerController_A& fighter, InfoManager* labels);
}  // namespace elimination

class Kenarlik : public engine::Component {
 public:
  engine::Ref<InfoManager> infomanager;
  void OnTriggerEnter(engine::Collider& other) override;
};

class skori : public engine::Component {
 public:
  engine::Ref<InfoManager> infomanager;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

class bayilt_zemin : public engine::Component {
 public:
  engine::Ref<InfoManager> infomanager;
  bool sag = false;
  float force = 0.0f;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void cadera_yoket() {}

 private:
  void Push(engine::Collider& other);
};
