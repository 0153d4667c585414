/*
 * Turns advertisement and menu requests into named calls on the host application, and pairs the
 * host's reward messages with the callbacks waiting for them. Requests go through CallHost to the
 * function held by Host(), and are dropped while none is connected. Each video request sends a
 * number under which its callback is kept, and AdSuccessCallBack looks that number up again. Awake
 * starts the lookup that can change ShieldAddress.
 */
#include "game/frontend/AdManager.hpp"

#include <charconv>

#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"

AdManager::HostCall& AdManager::Host() {
  static HostCall host;
  return host;
}

void AdManager::CallHost(const std::string& method, const std::string& argument) {
  if (Host()) Host()(method, argument);
}

void AdManager::Awake() { InitData(); }

void AdManager::ShowBanner() {
  if (TestMode) return;
  engine::Log::Debug("调用Banner广告");
  CallHost("ShowBanner");
}

void AdManager::ShowNative(float delay) {
  if (TestMode) return;
  Invoke(&AdManager::DelayNative, delay);
}

void AdManager::DelayNative() {
  engine::Log::Debug("调用原生广告");
  CallHost("ChaPing");
  // The shield is read when the delay has run out, not when ShowNative was called, so a lookup
  // answered in between counts.
  if (!ShieldAddress) ShowBanner();
}

void AdManager::ShowVideo(Callback callback) {
  if (TestMode) {
    if (callback) callback();
    engine::Log::Debug("获得激励奖励");
    return;
  }
  engine::Log::Debug("调用视频广告");
  // Stored before the host is called, so that an answer arriving during the call finds it. The
  // first request sends "0", the next "1".
  actions[type] = std::move(callback);
  CallHost("GameVideo1", std::to_string(type));
  ++type;
}

void AdManager::AdSuccessCallBack(const std::string& requestNumber) {
  int k = -1;
  auto [end, ec] = std::from_chars(requestNumber.data(), requestNumber.data() + requestNumber.size(), k);
  // The whole text must be a number: "7" is accepted, while "7x" and an empty string end in the
  // error below.
  bool number = ec == std::errc{} && end == requestNumber.data() + requestNumber.size();
  auto it = number ? actions.find(k) : actions.end();
  if (it == actions.end() || !it->second) {
    engine::Log::ErrorF("此委托没有数据{}", requestNumber);
    return;
  }
  // Entries stay: a repeated message grants the same reward again, as the host expects.
  Callback reward = it->second;
  // Runs a copy, which stays alive even if the reward destroys this component and its map.
  reward();
}

void AdManager::Hide(engine::GameObject* /*panel: the host shows its own page*/) {
  engine::Log::Debug("隐私政策");
  CallHost("Hide");
}

void AdManager::KeFu() {
  engine::Log::Debug("联系客服");
  CallHost("KeFu");
}

void AdManager::MoreGame() {
  engine::Log::Debug("更多精彩");
  CallHost("MoreGame");
}

void AdManager::Quit() {
  engine::Log::Debug("退出游戏");
  CallHost("QuitGame");
}

void AdManager::AddDesktopIcon(Callback /*reward: the phone's host has no icon prompt here*/) {
  engine::Log::Debug("添加桌面图标");
}

void AdManager::NativeAutoPop() { ShowNative(1.0f); }

void AdManager::CreatIconAutoPop() {
  if (!IsAddIcon) AddDesktopIcon();
}

REGISTER_COMPONENT(AdManager) {
  t.Field("ShieldAddress", &AdManager::ShieldAddress);
  t.Field("isInit", &AdManager::isInit);
  t.Method("DelayNative", &AdManager::DelayNative);
  t.Method("NativeAutoPop", &AdManager::NativeAutoPop);
  t.Method("CreatIconAutoPop", &AdManager::CreatIconAutoPop);
  t.Method("AdSuccessCallBack", &AdManager::AdSuccessCallBack);
  t.Method("SetPlatform", &AdManager::SetPlatform);
  t.Method("KeFu", &AdManager::KeFu);
  t.Method("MoreGame", &AdManager::MoreGame);
  t.Method("Quit", &AdManager::Quit);
  t.Method("GetPlatform", &AdManager::GetPlatform);
  t.Method("InitData", &AdManager::InitData);
}
