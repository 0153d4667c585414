#include "game/frontend/AdManager.hpp"

#include <charconv>

#include "engine/core/log.hpp"

AdManager::HostCall& AdManager::Host() {
  static HostCall host;
  return host;
}

void AdManager::CallHost(const std::string& method, const std::string& argument) {
  if (Host()) Host()(method, argument);
}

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
  if (!ShieldAddress) ShowBanner();
}

void AdManager::ShowVideo(Callback callback) {
  if (TestMode) {
    if (callback) callback();
    engine::Log::Debug("获得激励奖励");
    return;
  }
  engine::Log::Debug("调用视频广告");
  actions[type] = std::move(callback);
  CallHost("GameVideo1", std::to_string(type));
  ++type;
}

void AdManager::AdSuccessCallBack(const std::string& requestNumber) {
  int k = -1;
  auto [end, ec] = std::from_chars(requestNumber.data(), requestNumber.data() + requestNumber.size(), k);
  auto it = ec == std::errc{} ? actions.find(k) : actions.end();
  if (it == actions.end() || !it->second) {
    engine::Log::ErrorF("此委托没有数据{}", requestNumber);
    return;
  }
  // Entries stay: a repeated message grants the same reward again, as the host expects.
  Callback reward = it->second;
  reward();
}

REGISTER_COMPONENT(AdManager) {
  t.Field("TestMode", &AdManager::TestMode);
  t.Field("ShieldAddress", &AdManager::ShieldAddress);
  t.Method("DelayNative", &AdManager::DelayNative);
  t.Method("AdSuccessCallBack", &AdManager::AdSuccessCallBack);
}
