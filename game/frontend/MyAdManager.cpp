#include "game/frontend/MyAdManager.hpp"

#include <utility>

#include "game/frontend/AdManager.hpp"
#include "game/frontend/CheckTouch.hpp"

bool MyAdManager::ShieldOn() const { return AdManager::Instance()->ShieldAddress; }

void MyAdManager::MyShowBanner() {
  if (!ShieldOn()) AdManager::Instance()->ShowBanner();
}

void MyAdManager::MyShowNative(float delay) {
  if (!ShieldOn()) AdManager::Instance()->ShowNative(delay);
}

void MyAdManager::MyShowStartBox(Callback callback) {
  // Without the shield the box requests a video and still goes on at once, so both paths continue now.
  if (!ShieldOn()) {
    CheckTouch::Show(std::move(callback));
    return;
  }
  if (callback) callback();
}

void MyAdManager::MyShowEndBox(Callback callback) {
  if (ShieldOn()) {
    AdManager::Instance()->ShowNative(0.0f);
    if (callback) callback();
    return;
  }
  // Each box waits its own second; two asked within one second both get theirs, in order.
  pendingEndBoxes.push_back(std::move(callback));
  Invoke(&MyAdManager::EndBoxAfterWait, 1.0f);
}

void MyAdManager::EndBoxAfterWait() {
  if (pendingEndBoxes.empty()) return;
  Callback callback = std::move(pendingEndBoxes.front());
  pendingEndBoxes.pop_front();
  CheckTouch::Show(std::move(callback));
}

REGISTER_COMPONENT(MyAdManager) { t.Method("EndBoxAfterWait", &MyAdManager::EndBoxAfterWait); }
