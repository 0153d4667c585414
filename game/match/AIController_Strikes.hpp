#pragma once
// An opponent's strikes. With an opponent ahead within reach and no grab chosen, it punches (or butts
// one very close) at a pace that rises with the level's difficulty table for the saved rank; 3 to 5 m
// from a standing target straight ahead, with floor beyond it, it now and then flies at it with a kick.
// Never while it lifts someone, is held, is down, clings to a wall or is already kicking.

#include <functional>

#include "engine/core/math.hpp"

class PlayerController_A;
class GameManager_A;
namespace engine {
class Transform;
}

class AIVurusKarari {
 public:
  struct Pace {
    float punchesPerSecond = 1.0f;
    float kickChancePerSecond = 0.15f;
  };
  using FloorTest = std::function<bool(engine::Vector3)>;

  /// Kicks fly at targets this far off (metres along the ground) and this near straight ahead.
  static constexpr float kKickNearest = 3.0f, kKickFarthest = 5.0f, kKickHalfAngle = 25.0f;
  /// A kick may overshoot its target by this much: the floor must reach that far beyond it.
  static constexpr float kKickOvershoot = 1.5f;

  /// One frame of decisions for `fighter`, whose driver heads for `target`.
  void Update(PlayerController_A& fighter, engine::Transform* target, GameManager_A& gm, const Pace& pace,
              const FloorTest& floorBelow);
  /// The difficulty table's strike multiplier for the saved rank (1 when the table has none).
  static float Multiplier(const GameManager_A& gm);

 private:
  void PunchWhenDue(PlayerController_A& fighter, float rate);
  void MaybeKick(PlayerController_A& fighter, engine::Transform* target, float chance, const FloorTest& floorBelow);

  // Game time of the next punch while someone stays in reach (negative: nobody was), and of the next
  // roll of the dice for a kick.
  double nextPunch = -1, nextKickRoll = 0;
};
