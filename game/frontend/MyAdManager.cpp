#include "game/frontend/MyAdManager.hpp"

#include <utility>

#include "game/frontend/AdManager.hpp"

bool MyAdManager::ShieldOn() const { return AdManager::Instance()->ShieldAddress; }

void MyAdManager::MyShowBanner() {
  if (!ShieldOn()) AdManager::Instance()->ShowBanner();
}

void MyAdManager::MyShowNative(float delay) {
  if (!ShieldOn()) AdManager::Instance()->ShowNative(delay);
}

void MyAdManager::MyShowStartBox(Callback callback) {
  // Without the shield the box requests a video and still goes on at once, so both paths continue now.
  if (!ShieldOn()) AdManager::Instance()->ShowVideo(nullptr);
  if (callback) callback();
}

void MyAdManager::MyShowEndBox(Callback callback) {
  if (ShieldOn()) {
    AdManager::Instance()->ShowNative(0.0f);
    if (callback) callback();
    return;
  }
  pendingEndBox = std::move(callback);
  Invoke(&MyAdManager::EndBoxAfterWait, 1.0f);
}

void MyAdManager::EndBoxAfterWait() {
  AdManager::Instance()->ShowVideo(nullptr);
  if (auto callback = std::exchange(pendingEndBox, nullptr)) callback();
}

REGISTER_COMPONENT(MyAdManager) { t.Method("EndBoxAfterWait", &MyAdManager::EndBoxAfterWait); }
