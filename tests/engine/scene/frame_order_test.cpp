/*
 * Checks the order in which a world wakes, starts, steps, updates and removes components. The test
 * components append a line to a shared event list from their callbacks, and the tests compare that
 * list after Frame, SetActive or Destroy. The fixture aims the global pointer at its own list and
 * clears it afterwards. Tests empty the list between steps, so each comparison covers only the
 * events since the last clear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

using namespace engine;

namespace {

// Null outside a test; the components check it before they write, so a callback that comes after
// TearDown is ignored.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
 public:
  std::string id = "r";
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  // Lines read as id, dot, callback, such as "a.Awake", so one list shows both which component ran
  // and in what order.
  void Log(const char* what) {
    if (g_events) g_events->push_back(id + "." + what);
  }
};

class FrameOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    g_events = &events;
  }
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> events;
  World world;
};

TEST_F(FrameOrderTest, CreationWakesEachObjectInHierarchyOrderThenStartsBeforeFirstUpdate) {
  auto* parent = world.CreateObject("parent");
  // Hidden before the components are added, so that waking waits for SetActive(true) and the ids
  // are set by then.
  parent->SetActive(false);
  auto* a = parent->AddComponent<Recorder>();
  a->id = "a";
  auto* child = world.CreateObject("child", &parent->transform());
  auto* b = child->AddComponent<Recorder>();
  b->id = "b";
  EXPECT_TRUE(events.empty()) << "components on a hidden object are not woken";
  parent->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  events.clear();
  // One step of 0.02 s fits in this frame. Each phase runs for both objects before the next phase
  // begins.
  world.Frame(0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                              "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(FrameOrderTest, FixedStepsPerFrameFollowTheAccumulator) {
  auto* obj = world.CreateObject("o");
  obj->AddComponent<Recorder>();
  struct Case {
    float delta;
    int fixedSteps;
  };
  // 0.01 leaves 0.01 in the accumulator; the next 0.01 completes one step; 0.06 makes three.
  for (Case c : {Case{0.01f, 0}, Case{0.01f, 1}, Case{0.06f, 3}, Case{0.0f, 0}}) {
    // Only the events are cleared; the accumulator carries over between cases, so their order
    // matters.
    events.clear();
    world.Frame(c.delta);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r.FixedUpdate"), c.fixedSteps) << "delta " << c.delta;
    // Update runs once per frame whatever the delta, even at zero.
    EXPECT_EQ(std::count(events.begin(), events.end(), "r.Update"), 1);
  }
}

TEST_F(FrameOrderTest, HidingAndDestroyingCallDisableThenDestroyAtFrameEnd) {
  auto* obj = world.CreateObject("o");
  obj->AddComponent<Recorder>();
  // Gets the first frame's waking and starting out of the way, so that hiding gives exactly one
  // event.
  world.Frame(0.02f);
  events.clear();
  obj->SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"r.OnDisable"}));
  obj->SetActive(true);
  events.clear();
  Ref<GameObject> ref(obj);
  world.Destroy(obj);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  world.Frame(0.02f);
  EXPECT_FALSE(ref);
  // The frame may log other callbacks before the removal, so only the last two events are
  // compared.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "r.OnDisable");
  EXPECT_EQ(events.back(), "r.OnDestroy");
}

// Only updates, so a long list of them reads as one line per frame.
class Ticker : public Component {
 public:
  std::string id;
  std::function<void()> onUpdate;
  void Update() override {
    // Logs before calling the hook, so the ticker's own line comes first even when the hook
    // changes the world.
    if (g_events) g_events->push_back(id);
    if (onUpdate) onUpdate();
  }
};

class Silent : public Component {};  // no callbacks: never in the frame's lists

TEST_F(FrameOrderTest, UpdatesFollowCreationOrderThroughRemovalsRepacksAndCreationsDuringAPass) {
  // Index i holds the object with id i for the first 120; the one spawned during the pass lands at
  // index 120, out of reach of the removal loop.
  std::vector<GameObject*> objects;
  auto add = [&](const std::string& id) {
    GameObject* o = world.CreateObject(id);
    o->AddComponent<Silent>();
    o->AddComponent<Ticker>()->id = id;
    objects.push_back(o);
    return o;
  };
  for (int i = 0; i < 120; ++i) add(std::to_string(i));
  // The first ticker creates one more during the pass: it waits for the next frame, then comes last.
  bool spawned = false;
  // The hook refers to locals of this test by reference, so frames must run while they are in
  // scope. The flag keeps it to one creation however many frames follow.
  objects[0]->GetComponent<Ticker>()->onUpdate = [&] {
    if (!spawned) add("new");
    spawned = true;
  };
  world.Frame(0.02f);
  ASSERT_EQ(events.size(), 120u);
  EXPECT_EQ(events.front(), "0");
  EXPECT_EQ(events.back(), "119");

  // Remove every odd one, enough to pack the list of live components at the frame's end.
  for (int i = 1; i < 120; i += 2) world.Destroy(objects[i]);
  // The removals take effect at the end of this frame, so its events are thrown away and the next
  // frame is compared.
  world.Frame(0.02f);
  events.clear();
  world.Frame(0.02f);
  // The 60 even ids in creation order, then "new", 61 lines in total: packing must not reorder the
  // survivors.
  std::vector<std::string> expected;
  for (int i = 0; i < 120; i += 2) expected.push_back(std::to_string(i));
  expected.push_back("new");
  EXPECT_EQ(events, expected);

  // One woken after the packing is still found.
  add("later");
  events.clear();
  world.Frame(0.02f);
  expected.push_back("later");
  EXPECT_EQ(events, expected);
}

}  // namespace
