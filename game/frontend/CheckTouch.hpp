#pragma once
// The gift panel: tapping fills a slider that drains by itself every physics step. At 20 % it may ask
// for an interstitial, at 60 % for a rewarded video worth 50 coins, and a second after 60 % it closes
// and runs its action. The shield decides whether those advertisements are asked for. Its static box
// call is the advertising flow's box: a rewarded video with no reward, and the action at once.

#include <functional>

#include "engine/scene/ref.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {
class Slider;
}

class CheckTouch : public engine::Component {
 public:
  using Callback = std::function<void()>;

  static constexpr float kDrainPerStep = 0.005f;
  static constexpr float kTapRaise = 0.1f;
  static constexpr int kCoinsPerReward = 50;

  engine::Ref<engine::Slider> slider;
  Callback action;
  bool isAd = false;
  bool isGet = false;
  bool isDone = false;

  /// The last panel to start.
  static CheckTouch* Instance() { return instance_.get(); }

  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;

  void TouchCheck();
  void CheckValue();
  void Close();

  /// The box call: a rewarded video with no reward, then `action` at once. Opens no panel.
  static void Show(Callback action);

 private:
  static inline engine::Ref<CheckTouch> instance_;
};
