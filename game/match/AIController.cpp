#include "game/match/AIController.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/Markers.hpp"
#include "game/player/PlayerController_A.hpp"

namespace {

// Replanning a path costs a search; a destination that moved less than this keeps the current path.
constexpr float kReplanDistance = 0.1f;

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
  if (!agent || !agent->isOnNavMesh()) return;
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
  engine::Vector3 goal;
  if (!currentTarget || fighter.dustu || fighter.donuyor) {
    goal = fighter.transform().position();
  } else {
    bool carrying = fighter.kaldiririyor;
    agent->speed = carrying ? dovusmeSpeed : kChaseSpeed;
    temp_speed = carrying ? dovusmeSpeed : 1.0f;
    goal = currentTarget->position();
  }
  if (hasPlanned && agent->hasPath() && (goal - plannedDestination).magnitude() < kReplanDistance) return;
  hasPlanned = agent->SetDestination(goal);
  plannedDestination = goal;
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
  t.Method("Target_null", &AIController::Target_null);
  t.Method("Repeat", &AIController::Repeat);
  t.Method("WaitForSelection", &AIController::WaitForSelection);
  t.Method("target_me", &AIController::target_me);
}
