// The bot's strikes, made as a player makes them: with a second finger while the first steers. It taps
// to punch when an opponent stands within punching reach ahead and no grab window is open, and now and
// then flicks up the screen to kick at an opponent standing a few metres straight ahead with floor
// beyond it.
#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/pointer_events.hpp"
#include "game/bot/PlayerBot.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/strikes/strike_choice.hpp"

namespace brawl::bot {

namespace {

using engine::PointerInput;
using engine::Vector2;
using engine::Vector3;

// How far up the screen a flick goes (reference pixels), over two frames: a quick flick.
constexpr float kFlickRise = 240.0f;
// A kick may carry its kicker a metre and a half past the target: the floor must reach that far.
constexpr float kKickOvershoot = 1.5f;
// Frames between punch taps: about three a second, so a punch under way is sometimes followed up by a
// second one or a headbutt.
constexpr int kPunchTapGap = 20;

int SecondFingerPointer() { return engine::PointerOfFinger(1); }

}  // namespace

bool PlayerBot::Strike(PlayerController_A& me) {
  if (!secondFinger_.empty() || !strikes::MayStrike(me)) return false;
  if (!me.grab && !me.grab2 && frame_ >= nextPunchFrame_ && strikes::OpponentAhead(me, me.yumrukMenzili)) {
    SecondFingerTap();
    nextPunchFrame_ = frame_ + kPunchTapGap;
    return true;
  }
  if (frame_ < nextKickFrame_) return false;
  PlayerController_A* target = strikes::OpponentAhead(me, me.tekmeMenzili);
  if (!target) return false;
  Vector3 to = target->transform().position() - me.transform().position();
  to.y = 0;
  float distance = to.magnitude();
  if (distance < kickNearest || distance > kickFarthest) return false;
  if (std::fabs(engine::Mathf::DeltaAngle(YawOf(to), strikes::HeadingOf(me))) > kickAngle) return false;
  if (!GroundBelow(target->transform().position() + to.normalized() * kKickOvershoot)) return false;
  SecondFingerFlick();
  nextKickFrame_ = frame_ + kickGapFrames;
  return true;
}

// The events start next frame (this frame's pointer events have gone out), one a frame.
void PlayerBot::SecondFingerTap() {
  secondFinger_.push_back({frame_ + 1, PointerInput::Type::Press, strikeFinger});
  secondFinger_.push_back({frame_ + 2, PointerInput::Type::Release, strikeFinger});
}

void PlayerBot::SecondFingerFlick() {
  Vector2 half{strikeFinger.x, strikeFinger.y + kFlickRise / 2}, top{strikeFinger.x, strikeFinger.y + kFlickRise};
  secondFinger_.push_back({frame_ + 1, PointerInput::Type::Press, strikeFinger});
  secondFinger_.push_back({frame_ + 2, PointerInput::Type::Move, half});
  secondFinger_.push_back({frame_ + 3, PointerInput::Type::Release, top});
}

void PlayerBot::FeedSecondFinger() {
  auto due = [this](const FingerEvent& e) { return e.frame <= frame_; };
  for (const FingerEvent& e : secondFinger_)
    if (due(e))
      engine::Input::PushPointer({e.type, engine::Canvas::ReferenceToScreen(e.at), SecondFingerPointer()});
  secondFinger_.erase(std::remove_if(secondFinger_.begin(), secondFinger_.end(), due), secondFinger_.end());
}

}  // namespace brawl::bot
