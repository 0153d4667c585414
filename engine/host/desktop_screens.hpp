#pragma once
// What the desktop host shows in place of the phone's advertisements and publisher pages: a banner
// strip along the bottom edge, a full-screen interstitial with a close button, a full-screen rewarded
// video with a countdown, and full-screen pages (privacy policy, customer service, more games). Each is
// marked as a test advertisement or a stand-in page. They live on a canvas of their own above every
// other one, kept across scene changes, and a full-screen one takes every pointer while it is up, so the
// game's interface cannot be used under it.
//
// Objects (for scripted input and tests): "DesktopHost/Banner" (and ".../Banner/Close"),
// "DesktopHost/Page/Close", "DesktopHost/Interstitial/Close", "DesktopHost/RewardedVideo/Close" (live
// only once the countdown has run out) and "DesktopHost/RewardedVideo/Skip" (ends the video early,
// without a reward).

#include <deque>
#include <functional>
#include <string>

#include "engine/scene/ref.hpp"

namespace engine {

class World;
class GameObject;
class Text;
class Button;
class DesktopVideoCountdown;

class DesktopScreens {
 public:
  struct Video {
    float seconds = 5.0f;
    /// Runs once, when the countdown has run out (never on an early end).
    std::function<void()> onEarned;
    /// Closes the video by itself as soon as it can: at once without a reward when `earn` is false,
    /// or once the countdown has run out.
    bool closesItself = false;
    bool earn = true;
  };

  explicit DesktopScreens(World& world) : world_(world) {}
  /// Takes its panels away with it (their buttons call back into it).
  ~DesktopScreens();
  DesktopScreens(const DesktopScreens&) = delete;
  DesktopScreens& operator=(const DesktopScreens&) = delete;

  void ShowBanner();
  void ShowInterstitial();
  void ShowPage(const std::string& title, const std::string& text);
  /// Queues a rewarded video; videos play one after another.
  void ShowVideo(Video video);

  bool bannerShown() const;
  bool interstitialShown() const;
  bool pageShown() const;
  bool videoShown() const;
  size_t videosWaiting() const { return videos_.size(); }

 private:
  GameObject& Root();
  GameObject* Cover(const std::string& name, const std::string& badge, const std::string& title);
  void BuildBanner();
  void BuildPage();
  void BuildInterstitial();
  void BuildVideo();
  void StartNextVideo();
  void EndVideo();

  World& world_;
  Ref<GameObject> root_, banner_, page_, interstitial_, video_;
  Ref<Text> pageTitle_, pageText_, videoCountdown_;
  Ref<Button> videoClose_;
  Ref<DesktopVideoCountdown> countdown_;
  std::deque<Video> videos_;  // the front one is showing while video_ is active
};

}  // namespace engine
