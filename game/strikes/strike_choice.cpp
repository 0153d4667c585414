/*
 * Turns a strike request into a started strike in a fixed order: check that the fighter may
 * strike, find the nearest standing opponent in a cone ahead, choose the blow or kick target, then
 * call the fighter's own routine. The cone search and the choice of blow work on plain values,
 * while the outer functions read the fighters and the match through the global GameManager_A.
 * Without a manager no opponent is found, so punches start with no target and kicks go to the
 * point ahead.
 */
#include "game/strikes/strike_choice.hpp"

#include <cmath>
#include <limits>

#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"

namespace strikes {

using engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

Vector3 HeadingVector(float yawDegrees) {
  float r = yawDegrees * engine::Mathf::Deg2Rad;
  return {std::sin(r), 0, std::cos(r)};
}

// Falls back to the right arm when there is no target or either arm's reference is unset; an exact
// tie also goes right.
bool RightArmNearer(const PlayerController_A& f, const PlayerController_A* target) {
  if (!target || !f.sagOmuz || !f.solOmuz) return true;
  Vector3 at = target->transform().position();
  return Vector3::Distance(Flat(f.sagOmuz->transform().position()), Flat(at)) <=
         Vector3::Distance(Flat(f.solOmuz->transform().position()), Flat(at));
}

engine::Transform* TransformOf(PlayerController_A* f) { return f ? &f->transform() : nullptr; }

}  // namespace

std::optional<size_t> NearestAhead(Vector3 from, float yawDegrees, const std::vector<Seen>& others, float range,
                                   float halfAngle) {
  const Vector3 heading = HeadingVector(yawDegrees);
  // Comparing cosines spares an arc cosine per fighter: 50 degrees gives a limit of about 0.643,
  // and a larger dot product means closer to the heading.
  const float cosLimit = std::cos(halfAngle * engine::Mathf::Deg2Rad);
  std::optional<size_t> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < others.size(); ++i) {
    if (!others[i].standing) continue;
    Vector3 to = Flat(others[i].position - from);
    float distance = to.magnitude();
    // A fighter at practically the same ground point has no direction to normalise, so it is
    // skipped.
    if (distance > range || distance < 1e-4f) continue;
    if (Vector3::Dot(to / distance, heading) < cosLimit) continue;
    // The strict comparison keeps the earlier entry when two are equally near.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

Blow ChoosePunch(bool rightArmNearer, bool punchReady) {
  if (punchReady) return rightArmNearer ? Blow::RightPunch : Blow::LeftPunch;
  return rightArmNearer ? Blow::RightPunch2 : Blow::LeftPunch2;
}

Blow ChooseBlow(std::optional<float> aheadDistance, bool rightArmNearer, bool punchReady, bool headbuttReady,
                float headbuttReach) {
  // The fighter walks on into whoever it faces, so a close opponent is the rule, not the exception: the
  // head follows up a punch already under way rather than taking the first blow.
  if (!punchReady && aheadDistance && *aheadDistance <= headbuttReach && headbuttReady) return Blow::Headbutt;
  return ChoosePunch(rightArmNearer, punchReady);
}

namespace {
// The link is stored on the held fighter, so learning whether `f` holds somebody means scanning
// the match for a fighter that points back at `f`.
bool Holds(const GameManager_A& manager, const PlayerController_A& f) {
  for (auto& other : manager.allPlayers)
    if (other && other->suanBeniTutan.get() == &f) return true;
  return false;
}
}  // namespace

bool MayStrike(const PlayerController_A& f) {
  GameManager_A* manager = GameManager_A::gameManager;
  if (manager && manager->gameOver) return false;
  // A frozen match (the countdown, a tutorial pause) would hold a strike half done until it thaws.
  if (engine::Time::timeScale <= 0) return false;
  // Hands tied to a fighter it has just grabbed, before the lift: no strike either.
  if (manager && Holds(*manager, f)) return false;
  // tekmeAtabilir gates every strike here, so punches and headbutts are refused along with kicks
  // while it is false.
  return f.gameObject().activeInHierarchy() && !f.dustu && !f.oldu && !f.kaldiririyor && !f.suanBeniTutan &&
         !f.duvarda && f.tekmeAtabilir;
}

float HeadingOf(const PlayerController_A& f) {
  Vector3 forward = f.hips ? f.hips->transform().forward() : f.transform().forward();
  // x goes first because yaw runs from +Z towards +X, the inverse of HeadingVector: forward (1, 0,
  // 0) gives atan2(1, 0), which is 90 degrees.
  return std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
}

float GroundDistance(const PlayerController_A& a, const PlayerController_A& b) {
  return Flat(a.transform().position() - b.transform().position()).magnitude();
}

PlayerController_A* OpponentAhead(const PlayerController_A& fighter, float range) {
  GameManager_A* manager = GameManager_A::gameManager;
  if (!manager) return nullptr;
  std::vector<Seen> seen;
  // Filled in step with `seen`, so the index NearestAhead returns also picks the fighter here;
  // anything skipped must be skipped for both lists.
  std::vector<PlayerController_A*> who;
  for (auto& ref : manager->allPlayers) {
    PlayerController_A* other = ref.get();
    if (!other || other == &fighter) continue;
    bool standing = !other->dustu && !other->oldu && !other->suanBeniTutan && other->gameObject().activeInHierarchy();
    seen.push_back({other->transform().position(), standing});
    who.push_back(other);
  }
  auto index = NearestAhead(fighter.transform().position(), HeadingOf(fighter), seen, range);
  return index ? who[*index] : nullptr;
}

// The headbutt routine takes no target, so `target` is ignored for that blow.
void Deliver(PlayerController_A& f, Blow blow, engine::Transform* target) {
  switch (blow) {
    case Blow::RightPunch: f.SagKolYumrukAtma(target); break;
    case Blow::LeftPunch: f.SolKolYumrukAtma(target); break;
    case Blow::RightPunch2: f.SagKolYumrukAtma2(target); break;
    case Blow::LeftPunch2: f.SolKolYumrukAtma2(target); break;
    case Blow::Headbutt: f.KafaAtmaGerilme(); break;
  }
}

std::optional<Blow> PunchOrHeadbutt(PlayerController_A& f) {
  if (!MayStrike(f)) return std::nullopt;
  // The search stops at yumrukMenzili, so a larger kafaMenzili does not let the headbutt reach any
  // farther.
  PlayerController_A* ahead = OpponentAhead(f, f.yumrukMenzili);
  std::optional<float> distance;
  if (ahead) distance = GroundDistance(f, *ahead);
  Blow blow = ChooseBlow(distance, RightArmNearer(f, ahead), f.tekrarYumrukAtabilir, f.tekrarKafaAtabilir, f.kafaMenzili);
  Deliver(f, blow, TransformOf(ahead));
  return blow;
}

std::optional<Blow> Punch(PlayerController_A& f) {
  if (!MayStrike(f)) return std::nullopt;
  PlayerController_A* ahead = OpponentAhead(f, f.yumrukMenzili);
  Blow blow = ChoosePunch(RightArmNearer(f, ahead), f.tekrarYumrukAtabilir);
  Deliver(f, blow, TransformOf(ahead));
  return blow;
}

bool Headbutt(PlayerController_A& f) {
  if (!MayStrike(f) || !f.tekrarKafaAtabilir) return false;
  Deliver(f, Blow::Headbutt, nullptr);
  return true;
}

bool Kick(PlayerController_A& f, engine::Transform& pointAhead) {
  if (!MayStrike(f)) return false;
  if (PlayerController_A* target = OpponentAhead(f, f.tekmeMenzili)) {
    f.TekmeAt(&target->transform());
    return true;
  }
  // The heading vector is flat, so the point keeps the height of the fighter's position. TekmeAt
  // receives the address of the caller's transform, not a copy of the spot.
  pointAhead.SetPosition(f.transform().position() + HeadingVector(HeadingOf(f)) * f.tekmeNoktasi);
  f.TekmeAt(&pointAhead);
  return true;
}

}  // namespace strikes
