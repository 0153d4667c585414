/*
 * Sends presses, moves and releases through the UI and checks which element receives them and in
 * what order the events arrive. Surfaces and buttons made by the fixture append to one shared
 * list, so a single comparison covers both the receivers and the sequence. The tests cover hit
 * order and its changes, clicks against drags, separate pointers, finger numbers and slider
 * dragging. Positions are in reference pixels, while drag deltas arrive in window pixels.
 */
#include "tests/engine/ui/ui_fixture.hpp"

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/touch_surface.hpp"

using namespace engine;
using engine::testing::UiTest;

namespace {

using Type = PointerInput::Type;

// The callbacks capture the fixture and write to heard, so a test that sends several gestures
// clears the list between them.
class EventSystemTest : public UiTest {
 protected:
  /// A full-screen touch surface that records what it hears.
  TouchSurface* Surface() {
    // Anchors spanning the whole parent with zero extra size make the surface fill the canvas.
    GameObject* o = Element("surface", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* s = o->AddComponent<TouchSurface>();
    s->onPointerDown = [this](auto&) { heard.push_back("down"); };
    s->onPointerUp = [this](auto&) { heard.push_back("up"); };
    s->onClick = [this](auto&) { heard.push_back("click"); };
    s->onBeginDrag = [this](auto&) { heard.push_back("begin"); };
    s->onDrag = [this](const PointerEventData& d) { heard.push_back("drag"); lastDelta = d.delta; };
    s->onEndDrag = [this](auto&) { heard.push_back("end"); };
    return s;
  }
  // Both anchors sit at the bottom left, so position is the button's centre measured from that
  // corner.
  Button* ButtonAt(const char* name, Vector2 position, Vector2 size) {
    GameObject* o = Element(name, {0, 0}, {0, 0}, position, size);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    // The listener keeps the name pointer itself, so callers must pass text that outlives the
    // button, such as a literal.
    b->AddListener([this, name] { heard.push_back(std::string("click ") + name); });
    return b;
  }
  std::vector<std::string> heard;
  Vector2 lastDelta;
};

TEST_F(EventSystemTest, TheTopmostElementUnderThePointerTakesIt) {
  Surface();
  ButtonAt("lower", {500, 500}, {300, 300});
  ButtonAt("upper", {600, 600}, {300, 300});  // drawn later, overlapping the lower one's top right
  // Covers "upper" exactly and is drawn after it, so it would win the query if text took pointers.
  GameObject* label = Element("label", {0, 0}, {0, 0}, {600, 600}, {300, 300});
  label->AddComponent<Text>()->text = "decoration";  // text lets pointers through
  struct Case {
    Vector2 at;
    const char* topmost;
  };
  // Lower spans 350 to 650 and upper 450 to 750 on both axes. (620, 620) is inside both, (420,
  // 420) only in lower, and (100, 1800) in neither.
  for (Case c : {Case{{620, 620}, "upper"}, Case{{420, 420}, "lower"}, Case{{100, 1800}, "surface"}}) {
    GameObject* hit = events->RaycastTopmost(Canvas::ReferenceToScreen(c.at));
    ASSERT_TRUE(hit) << c.topmost;
    EXPECT_EQ(hit->name, c.topmost);
  }
  auto all = events->RaycastAll(Canvas::ReferenceToScreen({620, 620}));
  // The results run from the topmost down, and the label is not among them.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1]->name, "lower");
  EXPECT_EQ(all[2]->name, "surface");
  // The group is added to "upper", which drops out and leaves the hit to the next one down.
  all[0]->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(events->RaycastTopmost(Canvas::ReferenceToScreen({620, 620}))->name, "lower");
}

TEST_F(EventSystemTest, TheTopmostElementFollowsEveryChangeBetweenQueries) {
  // Each change is made after a query has seen the scene as it was.
  Surface();
  Button* lower = ButtonAt("lower", {500, 500}, {300, 300});
  GameObject* overlay = world.CreateObject("overlay");
  overlay->AddComponent<Canvas>()->sortingOrder = -1;  // below the main canvas
  overlay->AddComponent<RectTransform>();
  // Same rectangle as "lower", so only the order of the canvases decides between them.
  Element("cover", {0, 0}, {0, 0}, {500, 500}, {300, 300}, overlay)->AddComponent<Image>();
  struct Case {
    const char* change;
    std::function<void()> make;
    const char* topmost;
  };
  GameObject* upper = nullptr;
  // The cases build on each other and must stay in this order. The overlay, for example, remains
  // hidden from the third case on, and "lower" stays switched off after the sixth.
  const std::vector<Case> cases = {
      {"as built", [] {}, "lower"},
      {"the other canvas sorted above", [&] { overlay->GetComponent<Canvas>()->sortingOrder = 1; }, "cover"},
      {"and hidden", [&] { overlay->SetActive(false); }, "lower"},
      {"a button added on top", [&] { upper = &ButtonAt("upper", {500, 500}, {300, 300})->gameObject(); }, "upper"},
      {"the lower one moved above it", [&] { lower->transform().SetSiblingIndex(99); }, "lower"},
      {"its image and button switched off", [&] {
         lower->SetEnabled(false);
         lower->GetComponent<Image>()->SetEnabled(false);
       }, "upper"},
      {"the upper one in a group that lets pointers through", [&] { upper->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "surface"},
      {"the group switched off", [&] { upper->GetComponent<CanvasGroup>()->SetEnabled(false); }, "upper"},
      {"the upper one destroyed", [&] {
         world.Destroy(upper);
         // A whole frame passes before the query, so the object need not vanish within Destroy
         // itself.
         world.Frame(0.02f);
       }, "surface"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.make();
    // (520, 520) lies inside the 350 to 650 square shared by all the buttons and the cover.
    GameObject* hit = events->RaycastTopmost(Canvas::ReferenceToScreen({520, 520}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, c.topmost);
  }
}

TEST_F(EventSystemTest, APressOnAButtonNeverReachesTheSurfaceBelow) {
  Surface();
  ButtonAt("start", {540, 400}, {300, 120});
  Pointer(Type::Press, {540, 400});
  // The distance is about 28, well over the threshold of ten, yet the button still clicks and the
  // surface hears no drag.
  Pointer(Type::Move, {560, 420});  // moves within the button, past the drag threshold
  Pointer(Type::Release, {560, 410});
  EXPECT_EQ(heard, (std::vector<std::string>{"click start"}));
  heard.clear();
  // Far above the button, which ends at y = 460, so the surface gets the whole gesture.
  Pointer(Type::Press, {540, 1200});
  Pointer(Type::Release, {540, 1200});
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, APressBecomesADragPastTenReferencePixels) {
  Surface();
  struct Case {
    Vector2 screen;
    float move;  // reference pixels
    bool drags;
  };
  // The same distances are tried at half and full scale. A threshold counted in window pixels
  // would see 10.5 as 5.25 on the small window and miss the drag.
  for (Case c : {Case{{540, 960}, 9.5f, false}, Case{{540, 960}, 10.5f, true}, Case{{1080, 1920}, 9.5f, false},
                 Case{{1080, 1920}, 10.5f, true}}) {
    Input::SetWindowSize(c.screen);
    heard.clear();
    Pointer(Type::Press, {300, 300});
    Pointer(Type::Move, {300 + c.move, 300});
    // Half a pixel is enough for another "drag" once dragging has begun. In the short case the
    // total is still about 9.51, below the threshold.
    Pointer(Type::Move, {300 + c.move, 300 + 0.5f});
    Pointer(Type::Release, {300 + c.move, 300});
    // The move that crosses the threshold yields both "begin" and the first "drag". A drag
    // replaces the click, and "end" comes before "up".
    std::vector<std::string> expected = c.drags ? std::vector<std::string>{"down", "begin", "drag", "drag", "end", "up"}
                                                : std::vector<std::string>{"down", "up", "click"};
    EXPECT_EQ(heard, expected) << "moved " << c.move << " at " << c.screen.x;
  }
  // Holds the last case's delta, where the window is 1080 wide and the scale 1, so 0.5 is
  // expected.
  EXPECT_NEAR(lastDelta.y, 0.5f * Canvas::ScaleFactor(), 1e-4) << "deltas are in window pixels";
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedButton) {
  ButtonAt("ok", {300, 300}, {200, 200});
  ButtonAt("cancel", {700, 300}, {200, 200});
  Pointer(Type::Press, {300, 300});
  // Neither button may click: one was not released on, the other was not pressed.
  Pointer(Type::Release, {700, 300});  // slid off onto another button
  EXPECT_TRUE(heard.empty());
  auto* off = ButtonAt("disabled", {300, 800}, {200, 200});
  off->interactable = false;
  Pointer(Type::Press, {300, 800});
  Pointer(Type::Release, {300, 800});
  EXPECT_TRUE(heard.empty());
}

// The button is tapped while the first pointer is in mid-drag. Its release must neither end that
// drag nor turn it into a click.
TEST_F(EventSystemTest, TwoPointersAreTrackedApart) {
  Surface();
  ButtonAt("jump", {900, 200}, {200, 200});
  Pointer(Type::Press, {200, 900}, 1);  // a finger on the surface
  Pointer(Type::Press, {900, 200}, 2);  // another on the button
  Pointer(Type::Move, {260, 900}, 1);
  Pointer(Type::Release, {900, 200}, 2);
  Pointer(Type::Release, {260, 900}, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "begin", "drag", "click jump", "end", "up"}));
}

TEST_F(EventSystemTest, EveryEventSaysWhichFingerItIs) {
  TouchSurface* s = Surface();
  std::vector<std::string> fingers;
  // The returned callback copies the label but refers to the local fingers list, so it must not be
  // called after the test body ends.
  auto note = [&](const char* what) {
    return [&fingers, what](const PointerEventData& d) { fingers.push_back(what + std::to_string(d.finger)); };
  };
  // Replaces the fixture's recorders for these events, so they go to fingers and not to heard.
  s->onPointerDown = note("down");
  s->onDrag = note("drag");
  s->onPointerUp = note("up");
  Pointer(Type::Press, {200, 900}, 0);  // the mouse
  Pointer(Type::Release, {200, 900}, 0);
  Pointer(Type::Press, {200, 900}, 1);  // a first finger, which steers
  Pointer(Type::Press, {700, 900}, 2);  // and a second one, held with it
  Pointer(Type::Move, {260, 900}, 1);
  Pointer(Type::Release, {700, 900}, 2);
  Pointer(Type::Release, {260, 900}, 1);
  // Pointer 0, the mouse, and pointer 1, the first touch, both count as finger 0, and pointer 2 is
  // finger 1.
  EXPECT_EQ(fingers, (std::vector<std::string>{"down0", "up0", "down0", "down1", "drag0", "up1", "up0"}));
  // Converting a finger to a pointer and back must give the same finger.
  for (int finger : {0, 1, 4}) EXPECT_EQ(FingerOfPointer(PointerOfFinger(finger)), finger);
}

TEST_F(EventSystemTest, SliderFollowsThePointerWithinItsTrack) {
  // The track is 800 wide around x = 540, so it runs from 140 to 940. A press at 340 is 200 / 800
  // = 0.25 along it.
  GameObject* o = Element("volume", {0, 0}, {0, 0}, {540, 500}, {800, 60});
  auto* slider = o->AddComponent<Slider>();
  GameObject* fill = Element("fill", {0, 0}, {1, 1}, {0, 0}, {0, 0}, o);
  slider->fillRect = fill->GetComponent<RectTransform>();
  // Lies outside the slider's 0 to 1 range, so a callback that is not called cannot pass
  // unnoticed.
  float reported = -1;
  slider->onValueChanged = [&](float v) { reported = v; };
  Pointer(Type::Press, {340, 500});  // a quarter along
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
  EXPECT_NEAR(reported, 0.25f, 1e-4);
  // The slider keeps following a pointer that has left its track, and the value stops at 1.
  Pointer(Type::Move, {2000, 500});  // far past the end
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  Pointer(Type::Release, {2000, 500});
  // The fill is resized through its right anchor, which matches the value.
  EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 1.0f);
}

}  // namespace
