#pragma once
// The desktop stand-in for the phone's host application and its publisher SDK. It logs every call as a
// debug line, answers as its configuration says, and shows on screen what a phone would show
// (assets/config/desktop_host.json, or the file given with --host-config):
//
//   {"answers": {
//      "JudgeChannel": [{"object": "Ads", "method": "SetChannel", "argument": "NONE", "delay": 0.1}]},
//    "shows": {
//      "ShowBanner": {"kind": "banner"},
//      "ChaPing":    {"kind": "interstitial"},
//      "GameVideo1": {"kind": "rewardedVideo", "seconds": 5, "viewer": "player",
//                     "reward": [{"object": "Ads", "method": "OnReward", "argument": "{0}"}]},
//      "Hide":       {"kind": "page", "title": "Privacy policy", "text": "…"},
//      "QuitGame":   {"kind": "quit"}}}
//
// Answers: each call named under "answers" sends its messages after `delay` seconds of real time
// (default 0: the next frame start). In an argument, {0}, {1}, … stand for the call's arguments.
// Shows (see DesktopScreens): a banner strip; an interstitial; a rewarded video whose "reward" messages
// are sent once its countdown of "seconds" (default 5) has run out, never when it is ended early; a page
// with a title and a text; "quit" ends the application. A video's "viewer" says who ends it: "player"
// (default: the person at the screen, with the close and skip buttons), "watches" (it closes itself
// when the countdown has run out, reward sent), "skips" (it ends at once, no reward) or "never" (the
// host shows nothing and never answers).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/host.hpp"

namespace engine {

class DesktopScreens;

class DesktopHost : public Host {
 public:
  struct Answer {
    std::string object, method, argument;
    float delay = 0.0f;
  };
  enum class ShowKind { Banner, Interstitial, RewardedVideo, Page, Quit };
  enum class Viewer { Player, Watches, Skips, Never };
  struct Show {
    ShowKind kind = ShowKind::Banner;
    float seconds = 5.0f;           // rewarded video
    Viewer viewer = Viewer::Player;  // rewarded video
    std::vector<Answer> reward;      // rewarded video
    std::string title, text;         // page
  };

  /// Reads the configuration; a missing file means calls are only logged, a faulty one is refused
  /// whole with an error line naming the file and the place in it.
  explicit DesktopHost(const std::string& configPath);
  DesktopHost();
  ~DesktopHost() override;
  static std::string DefaultConfigPath();

  void Call(const std::string& method, const std::vector<std::string>& args, HostBridge& bridge) override;

  void SetAnswers(const std::string& method, std::vector<Answer> answers) { answers_[method] = std::move(answers); }
  void SetShow(const std::string& method, Show show) { shows_[method] = std::move(show); }
  const std::string& configPath() const { return configPath_; }
  /// What is on screen; null until something has been shown.
  DesktopScreens* screens() const { return screens_.get(); }

 private:
  bool Load(const std::string& text);
  void Present(const Show& show, const std::vector<std::string>& args, HostBridge& bridge);
  std::string configPath_;
  std::map<std::string, std::vector<Answer>> answers_;
  std::map<std::string, Show> shows_;
  std::unique_ptr<DesktopScreens> screens_;
};

}  // namespace engine
