/*
 * Runs a slider that taps raise and physics steps lower, and sets off each step of the panel once
 * per showing. TouchCheck and FixedUpdate only move the slider; its change callback leads to
 * CheckValue, which latches isAd and isGet and schedules Close. OnEnable clears the latches for
 * the next showing.
 */
#include "game/frontend/CheckTouch.hpp"

#include <utility>

#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/slider.hpp"
#include "game/frontend/AdManager.hpp"

namespace {
constexpr const char* kCoinsKey = "COINS";
}

void CheckTouch::Start() {
  instance_ = engine::Ref<CheckTouch>(this);
  world().DontDestroyOnLoad(&transform().root().gameObject());
  // The slider reports its changes here, so the steps are checked whatever moved it.
  if (slider) {
    // The callback tests a Ref instead of capturing a bare this, in case the slider reports a
    // change after the panel is gone.
    engine::Ref<CheckTouch> self(this);
    slider->onValueChanged = [self](float) {
      if (self) self->CheckValue();
    };
  }
}

void CheckTouch::OnEnable() {
  isDone = false;
  // A panel shown again starts empty with its steps to run again; left done, it could never close.
  isAd = isGet = false;
  if (slider) slider->SetValueWithoutNotify(0.0f);
  AdManager::Instance()->ShowNative(1.0f);
}

void CheckTouch::FixedUpdate() {
  if (slider) slider->SetValue(slider->value() - kDrainPerStep);
}

void CheckTouch::TouchCheck() {
  // One tap makes up for 20 physics steps of drain (0.1 / 0.005).
  if (slider) slider->SetValue(slider->value() + kTapRaise);
}

void CheckTouch::CheckValue() {
  if (!slider) return;
  AdManager* ads = AdManager::Instance();
  if (slider->value() >= 0.2f && !isAd) {
    isAd = true;
    if (!ads->ShieldAddress) ads->ShowNative(1.0f);
  }
  if (slider->value() >= 0.6f && !isGet) {
    // Latched first, so further changes above 0.6 during the closing second schedule no second
    // Close.
    isGet = true;
    if (!ads->ShieldAddress)
      ads->ShowVideo([] { engine::PlayerPrefs::SetInt(kCoinsKey, engine::PlayerPrefs::GetInt(kCoinsKey) + kCoinsPerReward); });
    // The close is scheduled with the shield on too; only the video and its coins depend on it.
    Invoke(&CheckTouch::Close, 1.0f);
  }
}

void CheckTouch::Close() {
  isDone = true;
  if (action) action();
  gameObject().SetActive(false);
}

void CheckTouch::Show(Callback action) {
  AdManager::Instance()->ShowVideo(nullptr);
  if (action) action();
}

REGISTER_COMPONENT(CheckTouch) {
  t.Field("slider", &CheckTouch::slider);
  t.Field("isAd", &CheckTouch::isAd);
  t.Field("isGet", &CheckTouch::isGet);
  t.Field("isDone", &CheckTouch::isDone);
  t.Method("TouchCheck", &CheckTouch::TouchCheck);
  t.Method("CheckValue", &CheckTouch::CheckValue);
  t.Method("Close", &CheckTouch::Close);
}
