#pragma once
// What the match asks of the advertising: a banner, the start box before a match and the end box after
// it. While the shield is on the boxes show no video and their callbacks run at once.

#include <deque>
#include <functional>

#include "game/frontend/Singleton.hpp"

class MyAdManager : public Singleton<MyAdManager> {
 public:
  using Callback = std::function<void()>;

  void MyShowBanner();
  void MyShowNative(float delay);
  void MyShowStartBox(Callback callback);
  void MyShowEndBox(Callback callback);

  void EndBoxAfterWait();

 private:
  bool ShieldOn() const;
  std::deque<Callback> pendingEndBoxes;
};
