#include "game/match/AIController.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/match/AIController_Steering.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/Markers.hpp"
#include "game/player/PlayerController_A.hpp"

namespace {

// Replanning a path costs a search; a destination that moved less than this keeps the current path.
constexpr float kReplanDistance = 0.1f;
// The path corner to walk to is the first one farther than this; nearer ones are as good as reached.
constexpr float kCornerReach = 1.0f;
// The way is worked out afresh this often (seconds of game time), or at once when a fighter jumps
// farther than this (metres).
constexpr double kPlanPeriod = 0.03;
constexpr float kPlanJump = 1.0f;
// A carrier this near its throw point has reached it.
constexpr float kThrowPointReach = 1.5f;
// A carrier beyond its throw point and this near its line has reached it as well.
constexpr float kThrowLineReach = 2.5f;
// A carrier whose throw has not started gives its run up with this much floor still ahead: a
// fighter with a victim overhead needs about that much to turn and stop, and the point it walks to,
// kAimDistance on, must lie on the navigation mesh, which ends short of the edge (pointed beyond it, the
// agent found no path and the carrier stood still with its victim for minutes).
constexpr float kCarryTurnRoom = 4.5f;
// The point the agent is sent to lies this far along the chosen heading.
constexpr float kAimDistance = 2.5f;
// The agent stays with its fighter: farther apart than this, it is put back beside it.
constexpr float kAgentLeash = 0.3f;
// How far from the fighter the agent may be put when the fighter stands off the navigation surface.
constexpr float kMeshSearch = 2.0f;
// Floor rays start this far above the fighter's body and reach this far down: a pit far below is no floor.
constexpr float kFloorRayTop = 0.5f;
constexpr float kFloorRayLength = 2.5f;

PlayerController_A* FighterOn(const engine::Transform* t) {
  return t ? t->gameObject().GetComponent<PlayerController_A>() : nullptr;
}

}  // namespace

void AIController::OnEnable() {
  // The fighter is switched on during the frozen countdown, so these wait for play to begin.
  Invoke(&AIController::WaitForSelection, 0.5f);
  Invoke(&AIController::Target_null, 0.0f);
  Invoke(&AIController::Repeat, 1.0f);
  if (plc && agent) plc->agent = &agent->transform();
}

void AIController::OnDestroy() {
  // A driver that goes away must not keep a wander point or a chaser's place from the others.
  StandDown();
}

void AIController::Target_null() {
  GameManager_A* gm = GameManager_A::gameManager;
  if (!gm) return;
  if (gm->allPlayers.size() != 2)
    isSelected1 = engine::Random::Range(1, 5) == 1;
  else
    isSelected1 = false;
}

void AIController::Repeat() {
  canChooseThrowPoint = true;
  canChooseTargetPlayer = true;
  CancelInvoke(&AIController::Repeat);
}

void AIController::WaitForSelection() { canDoSelection = true; }

void AIController::target_me() {
  currentTarget = &transform();
  ReleaseWanderPoint();
  LeaveChasers();
}

void AIController::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().GetComponent<null_point>()) return;
  Target_null();
  Repeat();
}

void AIController::Update() {
  GameManager_A* gm = GameManager_A::gameManager;
  PlayerController_A* fighter = plc.get();
  if (!gm || !fighter) return;
  if (fighter->oldu) {
    // Out of the match: stop choosing, and free what the others may want.
    StandDown();
    return;
  }
  CheckTarget();
  if (canDoSelection) Choose(*gm);
  strikes.Update(*fighter, currentTarget.get(), *gm, strikePace, [this](engine::Vector3 p) { return FloorBelow(p); });
  if (!agent) return;
  KeepAgentBesideFighter();
  if (!agent->isOnNavMesh()) return;
  Steer();
  HandOver();
}

void AIController::CheckTarget() {
  if (!currentTarget) {
    Repeat();
    return;
  }
  PlayerController_A* target = FighterOn(currentTarget.get());
  if (!target) return;
  if (target->dustu) {
    Target_null();
    Repeat();
  }
  if (target->kaldiririyor) {
    Target_null();
    Repeat();
  }
}

void AIController::Choose(GameManager_A& gm) {
  if (plc->kaldiririyor) {
    if (canChooseThrowPoint) ChooseThrowPoint(gm);
    return;
  }
  if (!canChooseTargetPlayer) return;
  canChooseThrowPoint = true;
  canChooseTargetPlayer = false;
  ScheduleNextChoice();
  if (isSelected1)
    ChooseWanderPoint(gm);
  else
    ChooseFighter(gm);
}

void AIController::ChooseThrowPoint(GameManager_A& gm) {
  canChooseThrowPoint = false;
  canChooseTargetPlayer = true;
  ScheduleNextChoice();
  ThrowPoint* point = gm.SelectedThrowPoint(plc.get());
  currentTarget = point ? &point->transform() : nullptr;
}

void AIController::ChooseWanderPoint(GameManager_A& gm) {
  engine::Transform* point = gm.SelectedTargetNull(&transform());
  currentTarget = point;
  LeaveChasers();
  ReleaseWanderPoint();
  null_point* marker = point ? point->gameObject().GetComponent<null_point>() : nullptr;
  if (marker && !marker->secili) {
    marker->secili = true;
    temp_target = point;
  } else {
    Repeat();
  }
}

void AIController::ChooseFighter(GameManager_A& gm) {
  PlayerController_A* target = gm.SelectedTargetPlayer(plc.get());
  currentTarget = target ? &target->transform() : nullptr;
  LeaveChasers();
  if (IsHuman(currentTarget.get())) {
    gm.beni_takip_edenler.push_back(plc);
    // Chasers whose fighters have gone no longer hold a place.
    std::erase_if(gm.beni_takip_edenler, [](const engine::Ref<PlayerController_A>& c) { return !c; });
    if (static_cast<int>(gm.beni_takip_edenler.size()) > gm.takip_edebilir_sayi) {
      isSelected1 = true;
      Repeat();
      Target_null();
    }
  }
  ReleaseWanderPoint();
}

void AIController::ScheduleNextChoice() {
  int t = engine::Random::Range(5, 9);
  Invoke(&AIController::Target_null, static_cast<float>(t - 1));
  Invoke(&AIController::Repeat, static_cast<float>(t));
}

void AIController::Steer() {
  PlayerController_A& fighter = *plc;
  engine::Vector3 here = fighter.transform().position();
  engine::Vector3 goal = here;
  // Down, the fighter goes nowhere; turning, it still turns towards where it is going, so the agent
  // keeps that aim (its own spot would give the turn no direction at all).
  if (currentTarget && !fighter.dustu) {
    bool carrying = fighter.kaldiririyor;
    agent->speed = carrying ? dovusmeSpeed : kChaseSpeed;
    temp_speed = carrying ? dovusmeSpeed : 1.0f;
    goal = PlannedPoint(here);
    engine::Vector3 look = goal - here;
    look.y = 0;
    // The agent turns itself towards the point: the fighter follows the agent's heading.
    if (look.sqrMagnitude() > 1e-4f) agent->transform().SetRotation(engine::Quaternion::LookRotation(look));
  }
  if (hasPlanned && agent->hasPath() && (goal - plannedDestination).magnitude() < kReplanDistance) return;
  hasPlanned = agent->SetDestination(goal);
  plannedDestination = goal;
}

engine::Vector3 AIController::PlannedPoint(engine::Vector3 here) {
  // Working the way out asks the floor a few dozen times; planning every other frame halves that, and a
  // fighter covers some 15 cm between plans. A new target, a change in what it carries or a jump
  // replans at once.
  int state = (plc->kaldiririyor ? 1 : 0) | (plc->kollarhavada ? 2 : 0) | (plc->firlatici_kontrol ? 4 : 0) |
              (HoldsSomeone() ? 8 : 0) | (runningOut ? 16 : 0);
  bool fresh = engine::Time::time >= plan.until || plan.target != currentTarget.get() || plan.state != state ||
               (here - plan.from).magnitude() > kPlanJump;
  if (fresh) {
    engine::Vector3 point = SteeringPoint(currentTarget->position());
    engine::Vector3 way = point - here;
    way.y = 0;
    plan = {ai_steering::YawOf(way), way.magnitude(), point.y, engine::Time::time + kPlanPeriod,
            currentTarget.get(), here, state};
  }
  engine::Vector3 point = here + ai_steering::Heading(plan.yaw) * plan.reach;
  point.y = plan.height;
  return point;
}

engine::Vector3 AIController::SteeringPoint(engine::Vector3 goal) {
  engine::Vector3 here = plc->transform().position();
  ThrowPoint* throwPoint = CarryingToThrowPoint();
  if (!throwPoint) runningOut = throwStarted = false;
  if (throwPoint)
    if (auto out = ThrowRunPoint(*throwPoint, here)) return *out;
  std::vector<engine::Vector3> path = world().service<engine::NavigationWorld>().CalculatePath(here, goal);
  engine::Vector3 corner = ai_steering::NextCorner(path, here, kCornerReach, goal);
  engine::Vector3 towards = corner - here;
  towards.y = 0;
  float distance = towards.magnitude();
  if (distance < 1e-3f) return corner;
  float wanted = ai_steering::YawOf(towards);
  ai_steering::Settings settings;
  settings.edgeMargin = edgeMargin;
  settings.hazardMargin = hazardMargin;
  // A point nearer than the look-ahead needs clear floor only up to itself; a carrier, which turns
  // wide with its victim overhead and drifts on, keeps the whole look-ahead (its throw point lies well
  // in from the edge ahead; one near a side edge sent carriers that came in across it off that side).
  settings.lookAhead = throwPoint ? lookAhead : std::min(lookAhead, distance);
  const ai_steering::KeepOuts& hazards = world().service<engine::NavigationWorld>().CarvedOutlines();
  float yaw = ai_steering::SafeYaw([this](engine::Vector3 p) { return FloorBelow(p); }, here, wanted, settings, hazards);
  if (yaw == wanted && distance <= kAimDistance) return corner;
  engine::Vector3 aim = here + ai_steering::Heading(yaw) * kAimDistance;
  aim.y = corner.y;
  return aim;
}

std::optional<engine::Vector3> AIController::ThrowRunPoint(ThrowPoint& throwPoint, engine::Vector3 here) {
  // At its throw point, arms up and the throw check armed, the carrier turns out along the point's
  // facing, through the throw trigger towards the edge beyond, and keeps to that line until its hands
  // let go. The throw lets go about a second after the trigger, while the carrier walks on.
  engine::Transform& at = throwPoint.transform();
  engine::Vector3 out = at.forward();
  out.y = 0;
  out = out.normalized();
  engine::Vector3 past = here - at.position();
  past.y = 0;
  float along = engine::Vector3::Dot(past, out);
  float across = (past - out * along).magnitude();
  bool reached = past.magnitude() < kThrowPointReach || (along > 0 && across < kThrowLineReach);
  if (!runningOut && reached && plc->kollarhavada && plc->firlatici_kontrol) runningOut = true;
  if (!runningOut) return std::nullopt;
  // The throw check disarms itself when it starts the throw.
  if (!plc->firlatici_kontrol) throwStarted = true;
  engine::Vector3 onLine = at.position() + out * (std::max(along, 0.0f) + kAimDistance);
  engine::Vector3 ahead = (onLine - here).normalized();
  // No throw yet and the edge near: the carrier gives the run up while it can still turn, and comes
  // round for another; it never walks off with its victim.
  if (!throwStarted && !FloorBelow(here + ahead * kCarryTurnRoom)) {
    runningOut = false;
    return std::nullopt;
  }
  return onLine;
}

bool AIController::FloorBelow(engine::Vector3 at) const {
  at.y = plc->transform().position().y + kFloorRayTop;
  return engine::Physics::RaycastAny(at, engine::Vector3::down(), kFloorRayLength, static_cast<uint32_t>(floorLayers),
                                     engine::QueryTriggerInteraction::Ignore);
}

ThrowPoint* AIController::CarryingToThrowPoint() const {
  if (!plc->kaldiririyor || !currentTarget || !HoldsSomeone()) return nullptr;
  return currentTarget->gameObject().GetComponent<ThrowPoint>();
}

bool AIController::HoldsSomeone() const {
  GameManager_A* gm = GameManager_A::gameManager;
  if (!gm) return false;
  for (auto& f : gm->allPlayers)
    if (f && f->suanBeniTutan.get() == plc.get()) return true;
  return false;
}

void AIController::KeepAgentBesideFighter() {
  engine::Vector3 here = plc->transform().position();
  engine::Vector3 gap = agent->transform().position() - here;
  gap.y = 0;
  if (gap.magnitude() <= kAgentLeash) return;
  // Off the navigation surface (near an edge, or carried), the nearest point of it will do.
  auto spot = world().service<engine::NavigationWorld>().SamplePosition(here, kMeshSearch);
  if (spot && agent->Warp(*spot)) hasPlanned = false;
}

void AIController::HandOver() {
  PlayerController_A* fighter = DrivenFighter();
  if (!fighter) return;
  fighter->pos = agent->transform().position();
  fighter->currentTarget = currentTarget;
}

void AIController::LeaveChasers() {
  GameManager_A* gm = GameManager_A::gameManager;
  if (!gm || !plc) return;
  PlayerController_A* me = plc.get();
  std::erase_if(gm->beni_takip_edenler, [me](const engine::Ref<PlayerController_A>& c) { return c.get() == me; });
}

void AIController::ReleaseWanderPoint() {
  if (!temp_target) return;
  if (auto* marker = temp_target->gameObject().GetComponent<null_point>()) marker->secili = false;
  temp_target = nullptr;
}

void AIController::StandDown() {
  ReleaseWanderPoint();
  LeaveChasers();
}

PlayerController_A* AIController::DrivenFighter() const {
  // The record beside the driver: child 0 of the fighter's root.
  engine::Transform* parent = transform().parent();
  engine::Transform* body = parent ? parent->GetChild(0) : nullptr;
  PlayerController_A* fighter = FighterOn(body);
  return fighter ? fighter : plc.get();
}

bool AIController::IsHuman(const engine::Transform* target) const {
  GameManager_A* gm = GameManager_A::gameManager;
  if (!gm || !target) return false;
  if (gm->player) return target == gm->player->transform().GetChild(0);
  return gm->me && target == &gm->me->transform();
}

namespace engine {
template <> struct RecordFields<AIVurusKarari::Pace> {
  static void Register(RecordBuilder<AIVurusKarari::Pace>& r) {
    r.Field("punchesPerSecond", &AIVurusKarari::Pace::punchesPerSecond, FieldRule::NotNegative(100));
    r.Field("kickChancePerSecond", &AIVurusKarari::Pace::kickChancePerSecond, FieldRule::Range(0, 1));
  }
};
}  // namespace engine

REGISTER_COMPONENT(AIController) {
  t.Field("agent", &AIController::agent);
  t.Field("currentTarget", &AIController::currentTarget);
  t.Field("plc", &AIController::plc);
  t.Field("isSelected", &AIController::isSelected);
  t.Field("isSelected1", &AIController::isSelected1);
  t.Field("normalSpeed", &AIController::normalSpeed);
  t.Field("dovusmeSpeed", &AIController::dovusmeSpeed);
  t.Field("canDoSelection", &AIController::canDoSelection);
  t.Field("canChooseThrowPoint", &AIController::canChooseThrowPoint);
  t.Field("canChooseTargetPlayer", &AIController::canChooseTargetPlayer);
  t.Field("edgeMargin", &AIController::edgeMargin);
  t.Field("lookAhead", &AIController::lookAhead);
  t.Field("hazardMargin", &AIController::hazardMargin, engine::FieldRule::NotNegative(10));
  t.Field("floorLayers", &AIController::floorLayers);
  t.Field("strikePace", &AIController::strikePace);
  t.Method("Target_null", &AIController::Target_null);
  t.Method("Repeat", &AIController::Repeat);
  t.Method("WaitForSelection", &AIController::WaitForSelection);
  t.Method("target_me", &AIController::target_me);
}
