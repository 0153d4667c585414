#include "engine/host/desktop_screens.hpp"

#include <cmath>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

/// Counts a rewarded video down on real time, so a frozen game (time scale 0) does not hold it.
class DesktopVideoCountdown : public Component {
 public:
  float remaining = 0.0f;
  bool running = false;
  std::function<void(float)> onTick;
  std::function<void()> onDone;

  void Update() override {
    if (!running) return;
    // Clamped so the last tick reports exactly 0: with 0.01 s left and a frame of 0.016 s, onTick
    // gets 0 and not a negative time.
    remaining = std::max(0.0f, remaining - Time::unscaledDeltaTime);
    if (onTick) onTick(remaining);
    if (remaining > 0.0f) return;
    // Cleared before onDone, which may close this video and start the next on this same component.
    // Clearing it afterwards would stop the new countdown.
    running = false;
    if (onDone) onDone();
  }
};

namespace {

// Drawn above every canvas the game has.
constexpr int kSortingOrder = 32000;
const Color kCoverColour{0.04f, 0.05f, 0.08f, 0.96f};
const Color kCardColour{0.13f, 0.15f, 0.21f, 1.0f};
const Color kBadgeColour{0.95f, 0.75f, 0.1f, 1.0f};
const Color kButtonColour{0.2f, 0.55f, 0.95f, 1.0f};

// Adds a child under `parent` and copies its layer, so whole panels take over the layer set in
// Root.
GameObject* Element(World& world, GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 position, Vector2 size) {
  GameObject* o = world.CreateObject(name, &parent.transform());
  o->layer = parent.layer;
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return o;
}

GameObject* FullScreen(World& world, GameObject& parent, const std::string& name) {
  return Element(world, parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

Text* Label(World& world, GameObject& parent, const std::string& name, const std::string& text, float size,
            Color colour, Vector2 anchor, Vector2 position, Vector2 box) {
  GameObject* o = Element(world, parent, name, anchor, anchor, position, box);
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = colour;
  t->shadowColor = Color(0, 0, 0, 0.5f);
  return t;
}

Button* MakeButton(World& world, GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position, Vector2 size, std::function<void()> onClick) {
  GameObject* o = Element(world, parent, name, anchor, anchor, position, size);
  auto* image = o->AddComponent<Image>();
  image->color = kButtonColour;
  // Half the height rounds the ends fully: a button 130 high gets a radius of 65.
  image->cornerRadius = size.y * 0.5f;
  auto* button = o->AddComponent<Button>();
  button->AddListener(std::move(onClick));
  Label(world, *o, "Label", caption, size.y * 0.5f, Color::white(), {0.5f, 0.5f}, {0, 0}, size);
  return button;
}

// Rounds up, so 4.2 s reads as 5 and 0.1 s still as 1. The text saying the reward is earned
// appears only at 0.
std::string CountdownText(float remaining) {
  int seconds = static_cast<int>(std::ceil(remaining));
  return seconds > 0 ? "奖励将在 " + std::to_string(seconds) + " 秒后发放" : "已获得奖励，可以关闭";
}

}  // namespace

// Uses world_, so the world must outlive this object. If nothing was ever shown there is no root
// and nothing to remove.
DesktopScreens::~DesktopScreens() {
  if (GameObject* root = root_.get()) {
    root->SetActive(false);
    world_.Destroy(root);
  }
}

GameObject& DesktopScreens::Root() {
  if (root_) return *root_;
  GameObject* root = world_.CreateObject("DesktopHost");
  root->layer = 5;  // UI
  world_.DontDestroyOnLoad(root);
  auto* rt = root->AddComponent<RectTransform>();
  rt->Stretch();
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  root_ = Ref<GameObject>(root);
  return *root;
}

// Returns the panel inactive, so callers can add their own parts before a Show method or
// StartNextVideo switches it on.
GameObject* DesktopScreens::Cover(const std::string& name, const std::string& badge, const std::string& title) {
  GameObject* cover = FullScreen(world_, Root(), name);
  cover->AddComponent<Image>()->color = kCoverColour;  // takes every pointer that reaches it
  auto* card = Element(world_, *cover, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 140}, {960, 1000})->AddComponent<Image>();
  card->color = kCardColour;
  card->cornerRadius = 40;
  GameObject* tag = Element(world_, *cover, "Badge", {0, 1}, {0, 1}, {190, -90}, {300, 90});
  auto* tagImage = tag->AddComponent<Image>();
  tagImage->color = kBadgeColour;
  tagImage->cornerRadius = 20;
  Label(world_, *tag, "Label", badge, 48, Color(0.1f, 0.1f, 0.1f, 1), {0.5f, 0.5f}, {0, 0}, {300, 90});
  Label(world_, *cover, "Title", title, 84, Color::white(), {0.5f, 0.5f}, {0, 420}, {1000, 120});
  cover->SetActive(false);
  return cover;
}

// A phone's banner slot: 120 reference pixels along the bottom edge, the height the game's own bottom
// controls leave free.
void DesktopScreens::BuildBanner() {
  GameObject* strip = Element(world_, Root(), "Banner", {0, 0}, {1, 0}, {0, 60}, {0, 120});
  strip->AddComponent<Image>()->color = Color(0.98f, 0.97f, 0.9f, 0.97f);
  GameObject* tag = Element(world_, *strip, "Badge", {0, 0.5f}, {0, 0.5f}, {110, 0}, {170, 70});
  auto* tagImage = tag->AddComponent<Image>();
  tagImage->color = kBadgeColour;
  tagImage->cornerRadius = 14;
  Label(world_, *tag, "Label", "广告", 44, Color(0.1f, 0.1f, 0.1f, 1), {0.5f, 0.5f}, {0, 0}, {170, 70});
  Label(world_, *strip, "Text", "测试广告 · 横幅广告位（桌面替身）", 50, Color(0.15f, 0.15f, 0.2f, 1), {0.5f, 0.5f},
        {30, 0}, {700, 100});
  // The button holds a Ref and tests it before use, in place of a plain pointer. Closing only
  // hides the strip, which ShowBanner can show again.
  Ref<GameObject> self(strip);
  MakeButton(world_, *strip, "Close", "✕", {1, 0.5f}, {-70, 0}, {84, 84}, [self] {
    if (self) self->SetActive(false);
  });
  banner_ = self;
}

void DesktopScreens::BuildPage() {
  GameObject* page = Cover("Page", "测试页面", "");
  // Looks up the label that Cover creates, and uses the result unchecked: the name "Title" must be
  // the same in both places.
  pageTitle_ = Ref<Text>(page->transform().Find("Title")->gameObject().GetComponent<Text>());
  pageText_ = Ref<Text>(Label(world_, *page, "Text", "", 52, Color(0.9f, 0.92f, 0.95f, 1), {0.5f, 0.5f}, {0, 0},
                              {900, 600}));
  Ref<GameObject> self(page);
  MakeButton(world_, *page, "Close", "返回游戏", {0.5f, 0}, {0, 300}, {460, 130}, [self] {
    if (self) self->SetActive(false);
  });
  page_ = self;
}

void DesktopScreens::BuildInterstitial() {
  GameObject* cover = Cover("Interstitial", "测试广告", "插屏广告");
  Label(world_, *cover, "Text", "这是桌面版的测试广告，\n手机上由发行方的广告服务显示。", 52,
        Color(0.9f, 0.92f, 0.95f, 1), {0.5f, 0.5f}, {0, 60}, {900, 300});
  Ref<GameObject> self(cover);
  MakeButton(world_, *cover, "Close", "关闭 ✕", {0.5f, 0}, {0, 300}, {460, 130}, [self] {
    if (self) self->SetActive(false);
  });
  interstitial_ = self;
}

void DesktopScreens::BuildVideo() {
  GameObject* cover = Cover("RewardedVideo", "测试广告", "激励视频");
  videoCountdown_ = Ref<Text>(Label(world_, *cover, "Countdown", "", 64, Color::white(), {0.5f, 0.5f}, {0, 60},
                                    {1000, 160}));
  // Not interactable during the countdown: the button takes no click then.
  videoClose_ = Ref<Button>(
      MakeButton(world_, *cover, "Close", "关闭 ✕", {0.5f, 0}, {0, 460}, {460, 130}, [this] { EndVideo(); }));
  MakeButton(world_, *cover, "Skip", "跳过（不领奖励）", {0.5f, 0}, {0, 280}, {560, 110}, [this] {
    // Once the countdown has run out the reward has been given, so Skip does nothing and Close is
    // the way out. countdown_ is set only below, but the lambda reads the member at click time.
    if (countdown_ && countdown_->running) EndVideo();
  });
  countdown_ = Ref<DesktopVideoCountdown>(cover->AddComponent<DesktopVideoCountdown>());
  countdown_->onTick = [this](float remaining) {
    if (videoCountdown_) videoCountdown_->text = CountdownText(remaining);
  };
  // The order matters: Close is enabled and the reward paid while `v` still exists, and EndVideo
  // comes last because it pops the entry `v` refers to.
  countdown_->onDone = [this] {
    if (videos_.empty()) return;
    Video& v = videos_.front();
    if (videoClose_) videoClose_->interactable = true;
    if (videoCountdown_) videoCountdown_->text = CountdownText(0);
    Log::Debug("desktop host: rewarded video watched to the end");
    // Emptied before it is called, so the reward cannot be paid twice. If the callback queues
    // another video, `v` stays valid, because push_back on a deque keeps references to its
    // elements.
    if (v.onEarned) std::exchange(v.onEarned, nullptr)();
    if (v.closesItself) EndVideo();
  };
  video_ = Ref<GameObject>(cover);
}

void DesktopScreens::ShowBanner() {
  if (!banner_) BuildBanner();
  banner_->SetActive(true);
}

void DesktopScreens::ShowInterstitial() {
  if (!interstitial_) BuildInterstitial();
  interstitial_->SetActive(true);
}

void DesktopScreens::ShowPage(const std::string& title, const std::string& text) {
  if (!page_) BuildPage();
  if (pageTitle_) pageTitle_->text = title;
  if (pageText_) pageText_->text = text;
  page_->SetActive(true);
}

void DesktopScreens::ShowVideo(Video video) {
  videos_.push_back(std::move(video));
  // The playing video stays at the front until it ends, so a size of 1 means nothing was playing.
  // A second video makes the size 2 and waits for EndVideo.
  if (videos_.size() == 1) StartNextVideo();
}

void DesktopScreens::StartNextVideo() {
  if (videos_.empty()) return;
  if (!video_) BuildVideo();
  Video& v = videos_.front();
  // Such an entry is dropped without being shown or rewarded, and the next one is tried. Two of
  // these followed by an ordinary video end with the third on screen.
  if (v.closesItself && !v.earn) {  // a viewer who skips at once
    Log::Debug("desktop host: rewarded video skipped");
    videos_.pop_front();
    StartNextVideo();
    return;
  }
  video_->SetActive(true);
  // The panel is shared by all videos, so the state left by the previous one, such as an enabled
  // Close button, is reset here.
  videoClose_->interactable = false;
  countdown_->remaining = std::max(0.0f, v.seconds);
  countdown_->running = true;
  videoCountdown_->text = CountdownText(countdown_->remaining);
  // A video of 0 seconds finishes at once instead of on the next frame. `running` must already be
  // set or Update returns early. The call may end this video and start another, so `v` must not be
  // used after it.
  if (countdown_->remaining <= 0.0f) countdown_->Update();
}

void DesktopScreens::EndVideo() {
  // Tested before it is cleared: when the countdown ends by itself, Update has already reset
  // `running`, so this line reports early closes only.
  if (countdown_ && countdown_->running) Log::Debug("desktop host: rewarded video closed early, no reward");
  if (countdown_) countdown_->running = false;
  if (!videos_.empty()) videos_.pop_front();
  // Hidden before the next video starts, as StartNextVideo may switch the same panel on again; the
  // other way round, the new video would be hidden.
  if (video_) video_->SetActive(false);
  StartNextVideo();
}

// These queries never build a panel; one that does not exist yet counts as not shown.
bool DesktopScreens::bannerShown() const { return banner_ && banner_->activeInHierarchy(); }
bool DesktopScreens::interstitialShown() const { return interstitial_ && interstitial_->activeInHierarchy(); }
bool DesktopScreens::pageShown() const { return page_ && page_->activeInHierarchy(); }
bool DesktopScreens::videoShown() const { return video_ && video_->activeInHierarchy(); }

}  // namespace engine
