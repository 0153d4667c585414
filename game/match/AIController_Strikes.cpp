/*
 * Turns a strike pace into single blows, one call per frame. A gate on the fighter's state comes
 * first, then one multiplier scales both the punch rate and the kick chance. Punches and kicks
 * keep separate deadlines in game time between calls, so each fighter needs its own instance.
 */
#include "game/match/AIController_Strikes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/Markers.hpp"
#include "game/match/PrefManager.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/strikes/strike_choice.hpp"

using engine::Time;
using engine::Vector3;

namespace {
// After an opponent comes into reach the first blow waits a moment, and the gaps between blows vary
// about their mean: this much of the mean gap either side.
constexpr float kGapSpread = 0.5f;
}  // namespace

// The empty-table check must precede the clamp, whose upper bound would otherwise be -1. Ranks
// past the end use the last entry: with five entries, rank 7 reads index 4. A negative entry
// counts as 0, which stops both kinds of strike.
float AIVurusKarari::Multiplier(const GameManager_A& gm) {
  if (!gm.oyunDegerler || gm.oyunDegerler->AiVurusMultipliers.empty()) return 1.0f;
  const auto& table = gm.oyunDegerler->AiVurusMultipliers;
  int rank = std::clamp(PrefManager::GetRank(), 0, static_cast<int>(table.size()) - 1);
  return std::max(0.0f, table[static_cast<size_t>(rank)]);
}

void AIVurusKarari::Update(PlayerController_A& fighter, engine::Transform* target, GameManager_A& gm,
                           const Pace& pace, const FloorTest& floorBelow) {
  if (!strikes::MayStrike(fighter)) {
    nextPunch = -1;
    return;
  }
  const float multiplier = Multiplier(gm);
  PunchWhenDue(fighter, pace.punchesPerSecond * multiplier);
  MaybeKick(fighter, target, pace.kickChancePerSecond * multiplier, floorBelow);
}

void AIVurusKarari::PunchWhenDue(PlayerController_A& fighter, float rate) {
  // Choosing to grab comes first: the hands are reaching.
  if (fighter.grab || rate <= 0 || !strikes::OpponentAhead(fighter, fighter.yumrukMenzili)) {
    nextPunch = -1;
    return;
  }
  // At a rate of 2 a gap lasts 0.25 to 0.75 s, and the first wait half that. The rate check above
  // keeps this division off zero.
  auto gap = [rate] { return engine::Random::Range(1 - kGapSpread, 1 + kGapSpread) / rate; };
  if (nextPunch < 0) nextPunch = Time::time + 0.5 * gap();
  if (Time::time < nextPunch) return;
  strikes::PunchOrHeadbutt(fighter);
  nextPunch = Time::time + gap();
}

void AIVurusKarari::MaybeKick(PlayerController_A& fighter, engine::Transform* target, float chance,
                              const FloorTest& floorBelow) {
  // Only a roll moves this deadline, so a target failing a check below is tested again next frame.
  if (Time::time < nextKickRoll || chance <= 0) return;
  PlayerController_A* victim = target ? target->gameObject().GetComponent<PlayerController_A>() : nullptr;
  if (!victim || victim == &fighter || victim->dustu || victim->oldu || victim->suanBeniTutan) return;
  float distance = strikes::GroundDistance(fighter, *victim);
  if (distance < kKickNearest || distance > kKickFarthest) return;
  Vector3 to = victim->transform().position() - fighter.transform().position();
  to.y = 0;
  float heading = strikes::HeadingOf(fighter);
  float bearing = engine::Mathf::Atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
  // DeltaAngle wraps around: heading 350 and bearing 10 differ by 20, inside the limit.
  if (std::fabs(engine::Mathf::DeltaAngle(heading, bearing)) > kKickHalfAngle) return;
  Vector3 beyond = victim->transform().position() + to.normalized() * kKickOvershoot;
  // Without a floor test the kick goes unchecked.
  if (floorBelow && !floorBelow(beyond)) return;
  // In range, ahead and safe: a throw of the dice once a second.
  nextKickRoll = Time::time + 1.0;
  if (engine::Random::value() < chance) fighter.TekmeAt(target);
}
