#pragma once
// The bridge to the host application's publisher services: calls by method name on the host, the
// host's messages ("AdSuccessCallBack", "SetPlatform"), the rewarded-video callbacks waiting for them,
// the distribution channel and its buttons, and the shield (restricted advertising), which starts on
// and is decided by the player's city from an IP lookup and, on one channel, by the time of day.

#include <functional>
#include <map>
#include <string>

#include "engine/net/http_service.hpp"
#include "engine/scene/ref.hpp"
#include "game/frontend/Singleton.hpp"
#include "game/frontend/shield_rules.hpp"

/// The IP-lookup answer.
struct Data {
  std::string country, province, city, ip, server_time;
};
struct JsonData {
  std::string code;
  Data data;
};

class AdManager : public Singleton<AdManager> {
 public:
  using Callback = std::function<void()>;
  using HostCall = std::function<void(const std::string& method, const std::string& argument)>;

  // Fixed in the build.
  static inline bool TestMode = false;   // no advertisement requested; every video granted at once
  static inline bool IsAutoPop = true;   // automatic interstitials once the shield is found off
  static inline bool IsAddIcon = false;  // while false the desktop-icon prompt repeats
  static inline std::string Owner = "";    // rights holder, shown by the consent screen
  static inline std::string License = "";  // registration number, shown by the consent screen
  static inline int AgeLimit = 16;

  static constexpr float kLookupTimeoutSeconds = 2.0f;
  /// A lookup answer longer than this is cut off, and so malformed.
  static constexpr size_t kLookupMaxBytes = 64 * 1024;

  bool ShieldAddress = true;
  bool isInit = false;
  Platform currentPlatform = Platform::NONE;

  /// The channel buttons, held class-wide once AddBtn has been called.
  static inline engine::Ref<engine::GameObject> HideBtn, MoreBtn, QuitBtn, AddIconBtn;

  /// Where calls to the host go; the game's services connect it to the host bridge.
  static HostCall& Host();

  void Awake() override;

  void ShowBanner();
  void ShowNative(float delay);
  void DelayNative();
  /// Requests a rewarded video; `callback` runs when the host reports the reward for this request.
  void ShowVideo(Callback callback);
  /// Host message: the reward for request `requestNumber` has been earned.
  void AdSuccessCallBack(const std::string& requestNumber);

  void Hide(engine::GameObject* panel);
  void KeFu();
  void MoreGame();
  void Quit();
  void AddDesktopIcon(Callback reward = nullptr);
  void AddBtn(engine::GameObject* hideBtn, engine::GameObject* moreBtn, engine::GameObject* quitBtn,
              engine::GameObject* addIconBtn);
  void GetPlatform();
  /// Host message: the distribution channel.
  void SetPlatform(const std::string& name);
  /// The time rule on the device's local clock.
  static bool InShieldTime();

  /// Runs the IP lookup (again).
  void InitData();
  void NativeAutoPop();
  void CreatIconAutoPop();

  int nextRequestNumber() const { return type; }
  bool lookupRunning() const { return lookup_ && !lookup_.done(); }

 private:
  void CallHost(const std::string& method, const std::string& argument = "");
  void OnLookupAnswer(const engine::HttpResponse& response);
  void DecodeLookupAnswer(const std::string& body);
  void AfterShieldDecided();

  std::map<int, Callback> actions;
  int type = 0;
  engine::HttpRequest lookup_;
};
