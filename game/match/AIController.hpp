#pragma once
// The opponent's brain. It never moves the body: it picks a target through the match manager (a
// fighter to attack, a wander point to stroll to, or the nearest throw point while its fighter lifts
// someone), steers its navigation agent (kept beside the fighter, facing and heading for the next
// point to walk to, clear of the edges) and hands the agent and the target to the fighter, whose own
// walking follows the agent.

#include <optional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/match/AIController_Strikes.hpp"

namespace engine {
class NavMeshAgent;
class Transform;
class Collider;
}  // namespace engine

class PlayerController_A;
class GameManager_A;
class null_point;
class ThrowPoint;

class AIController : public engine::Component {
 public:
  /// Walking pace of the agent towards a fighter or a wander point.
  static constexpr float kChaseSpeed = 0.6f;

  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Transform> currentTarget;
  engine::Ref<PlayerController_A> plc;
  /// Marked by the roster; only the knocked-out announcement reads it.
  bool isSelected = false;
  /// Wander mode: stroll to wander points instead of picking fighters.
  bool isSelected1 = false;
  float normalSpeed = 0;
  /// Agent speed while the fighter carries someone to a throw point.
  float dovusmeSpeed = 1;
  bool canDoSelection = false;
  bool canChooseThrowPoint = true;
  bool canChooseTargetPlayer = true;
  float temp_speed = 1;
  /// Floor kept between the fighter and any edge, unless it carries a victim to a throw point.
  float edgeMargin = 1.0f;
  /// How far ahead the way must keep that margin: the fighter walks about 4.5 m/s and needs room to turn.
  float lookAhead = 3.5f;
  /// Floor kept between the fighter's way and a hazard's reach (the navigation mesh's carved boxes),
  /// whatever it is doing: what a hazard throws, it throws by itself or into a fighter's hands.
  float hazardMargin = 1.2f;
  /// Layers of the arena's floor, asked straight down.
  int floorLayers = 1;
  /// How often the fighter strikes before the difficulty table's multiplier: punches a second with an
  /// opponent in reach, and the chance a second of a kick at a target 3 to 5 m ahead.
  AIVurusKarari::Pace strikePace;

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  /// Walking into a wander point's zone makes the driver choose afresh.
  void OnTriggerEnter(engine::Collider& other) override;

  /// Rolls wander mode: one chance in four, never while only two fighters are left.
  void Target_null();
  /// Re-arms both choices; the next frame chooses again.
  void Repeat();
  void WaitForSelection();
  /// Parks the driver on itself and lets go of everything it holds.
  void target_me();

  /// The wander point this driver holds, if any.
  engine::Transform* heldWanderPoint() const { return temp_target.get(); }

 private:
  void CheckTarget();
  void Choose(GameManager_A& gm);
  void ChooseThrowPoint(GameManager_A& gm);
  void ChooseWanderPoint(GameManager_A& gm);
  void ChooseFighter(GameManager_A& gm);
  void ScheduleNextChoice();
  void Steer();
  /// Where to walk now: the way last worked out, carried along with the fighter until it is due again.
  engine::Vector3 PlannedPoint(engine::Vector3 here);
  /// Where to walk now on the way to `goal`: the next path corner, turned off any near edge.
  engine::Vector3 SteeringPoint(engine::Vector3 goal);
  bool FloorBelow(engine::Vector3 at) const;
  /// The point to walk to on the way out from a throw point, once there and ready to throw.
  std::optional<engine::Vector3> ThrowRunPoint(ThrowPoint& throwPoint, engine::Vector3 here);
  /// Carrying a lifted victim to a throw point: the one walk allowed to the edge.
  ThrowPoint* CarryingToThrowPoint() const;
  /// Some fighter is held in this one's hands right now.
  bool HoldsSomeone() const;
  void KeepAgentBesideFighter();
  void HandOver();
  void LeaveChasers();
  void ReleaseWanderPoint();
  void StandDown();
  PlayerController_A* DrivenFighter() const;
  bool IsHuman(const engine::Transform* target) const;

  engine::Vector3 direction{};
  engine::Ref<engine::Transform> temp_target;
  engine::Ref<engine::Transform> temp_target_beni;
  bool waiter = false;
  // The destination last planned, so the agent does not replan towards the same spot every frame.
  engine::Vector3 plannedDestination{};
  bool hasPlanned = false;
  struct Plan {
    float yaw = 0, reach = 0, height = 0;
    double until = -1;
    const engine::Transform* target = nullptr;
    engine::Vector3 from{};
    // Lifting, arms up, throw armed, holding someone, running out: any change replans.
    int state = 0;
  };
  Plan plan;
  // Past its throw point, a carrier walks straight on out along the point's facing until it has let go.
  bool runningOut = false;
  bool throwStarted = false;
  AIVurusKarari strikes;
};
