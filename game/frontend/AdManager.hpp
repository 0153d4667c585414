#pragma once
// The bridge to the host application's publisher services: calls by method name on the host, the
// host's reward messages, and the rewarded-video callbacks waiting for them. It starts with the shield
// on (restricted advertising) and keeps it until something tells it otherwise.

#include <functional>
#include <map>
#include <string>

#include "game/frontend/Singleton.hpp"

class AdManager : public Singleton<AdManager> {
 public:
  using Callback = std::function<void()>;
  using HostCall = std::function<void(const std::string& method, const std::string& argument)>;

  bool TestMode = false;
  bool ShieldAddress = true;

  /// Where calls to the host go; the executable connects it to its host bridge.
  static HostCall& Host();

  void ShowBanner();
  void ShowNative(float delay);
  void DelayNative();
  /// Requests a rewarded video; `callback` runs when the host reports the reward for this request.
  void ShowVideo(Callback callback);
  /// Host message: the reward for request `requestNumber` has been earned.
  void AdSuccessCallBack(const std::string& requestNumber);

  int nextRequestNumber() const { return type; }

 private:
  void CallHost(const std::string& method, const std::string& argument = "");

  std::map<int, Callback> actions;
  int type = 0;
};
