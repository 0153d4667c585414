/*
 * Checks that type look-ups on an object give current answers while its components come and go,
 * and that a transform change reaches the listeners below it. Most look-up checks add or mark a
 * component, ask again, then run a frame so that the marked one is really removed. The callback
 * tests record what they see through one global pointer, g_seen, which the running test or fixture
 * aims at its own list. It must be set before a probe is destroyed or a listening transform moves,
 * since those callbacks write through it unchecked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/scene/world.hpp"

using namespace engine;

namespace {

// A Hinge is also a Joint, so a look-up for Joint may return either kind, whichever comes first in
// the list. Spring is related to neither.
class Joint : public Component {};
class Hinge : public Joint {};
class Spring : public Component {};

TEST(ComponentLookup, AnswersFollowEveryChangeToTheComponentList) {
  Time::Reset();
  World world;
  GameObject* obj = world.CreateObject("part");
  // Each look-up is asked before and after every change, so a remembered answer has to be dropped in time.
  auto expect = [&](Joint* joint, Hinge* hinge, const char* when) {
    EXPECT_EQ(obj->GetComponent<Joint>(), joint) << when;
    EXPECT_EQ(obj->GetComponent<Hinge>(), hinge) << when;
    // No Spring is added in this test, so a "not found" answer has to stay right through the
    // changes too.
    EXPECT_EQ(obj->GetComponent<Spring>(), nullptr) << when;
    EXPECT_EQ(obj->GetComponent<Transform>(), &obj->transform()) << when;
  };
  expect(nullptr, nullptr, "transform only");

  Hinge* hinge = obj->AddComponent<Hinge>();
  expect(hinge, hinge, "a hinge added");
  Joint* joint = obj->AddComponent<Joint>();
  expect(hinge, hinge, "a derived type added first is still the first that is a Joint");

  // Destroy only marks the hinge; the look-up has to skip it before the frame removes it, and the
  // plain joint becomes the first match.
  world.Destroy(hinge);
  expect(joint, nullptr, "a component marked for removal is passed by at once");
  world.Frame(0.02f);
  expect(joint, nullptr, "after the removal at the end of the frame");

  Hinge* again = obj->AddComponent<Hinge>();
  expect(joint, again, "a later hinge does not come before the joint");
  world.Destroy(joint);
  world.Frame(0.02f);
  expect(again, again, "the joint removed");
}

// Borrowed, not owned: it points at a vector in the running test and is set back to null when that
// test ends.
std::vector<std::string>* g_seen = nullptr;

// Looks up the other probes from its callbacks, while the object's components are changing around it.
class Probe : public Component {
 public:
  std::string id;
  // The probe is already marked when this runs, so it does not find itself. With two probes, the
  // first still finds the second; when the second runs both are marked and the result is "sees
  // none".
  void OnDestroy() override {
    g_seen->push_back(id + (GetComponent<Probe>() ? " sees " + GetComponent<Probe>()->id : " sees none"));
  }
};

class Builder : public Component {
 public:
  // Starts true so that the test's false check fails if Awake did not run.
  bool sawSpringBefore = true;
  Spring* springAfter = nullptr;
  // Adds a component in the middle of its own waking; the look-up before it has just answered
  // "none", and that answer must not be reused after the add.
  void Awake() override {
    sawSpringBefore = GetComponent<Spring>() != nullptr;
    gameObject().AddComponent<Spring>();
    springAfter = GetComponent<Spring>();
  }
};

TEST(ComponentLookup, LookUpsInsideCallbacksSeeTheListAsItIsThen) {
  Time::Reset();
  World world;
  std::vector<std::string> seen;
  g_seen = &seen;

  GameObject* obj = world.CreateObject("fighter");
  for (const char* id : {"first", "second"}) obj->AddComponent<Probe>()->id = id;
  world.Destroy(obj);
  world.Frame(0.02f);
  // The object's components are marked one by one as their OnDestroy runs.
  EXPECT_EQ(seen, (std::vector<std::string>{"first sees second", "second sees none"}));

  GameObject* other = world.CreateObject("builder");
  auto* builder = other->AddComponent<Builder>();
  EXPECT_FALSE(builder->sawSpringBefore);
  EXPECT_NE(builder->springAfter, nullptr) << "a component added during Awake is found right after";
  g_seen = nullptr;
}

class Listener : public Component {
 public:
  std::string id;
  void OnTransformTeleported() override { g_seen->push_back(id + " moved"); }
  void OnTransformScaleChanged() override { g_seen->push_back(id + " scaled"); }
};

// Overrides no callbacks, so objects that hold just this make up the quiet part of the tree.
class Inert : public Component {};

// root(L) -> a(L) -> a1(L); root -> b(inert) -> b1(inert)
class TransformCallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    g_seen = &seen;
    root = Make("root", nullptr, true);
    a = Make("a", root, true);
    a1 = Make("a1", a, true);
    b = Make("b", root, false);
    b1 = Make("b1", b, false);
  }
  void TearDown() override { g_seen = nullptr; }
  // A null parent makes a root object. The listener's id is set after it is added, so events are
  // told apart by object name from then on.
  GameObject* Make(const char* name, GameObject* parent, bool listens) {
    GameObject* o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
    if (listens)
      o->AddComponent<Listener>()->id = name;
    else
      o->AddComponent<Inert>();
    return o;
  }
  // Clears the list first, so events from set-up or re-parenting do not count, and returns a copy
  // that later moves leave alone. Callers pass a new position each time, so each call is a real
  // change.
  std::vector<std::string> Moves(GameObject* obj, Vector3 to) {
    seen.clear();
    obj->transform().SetPosition(to);
    return seen;
  }
  // Declared before world, so it is destroyed after it.
  std::vector<std::string> seen;
  World world;
  GameObject *root, *a, *a1, *b, *b1;
};

using Events = std::vector<std::string>;

TEST_F(TransformCallbackTest, AMoveTellsTheSubtreeChildrenFirstAndKeepsDoingSoAsListenersAppear) {
  const Events first = Moves(root, {1, 0, 0});
  EXPECT_EQ(first, (Events{"a1 moved", "a moved", "root moved"}));
  EXPECT_EQ(Moves(root, {2, 0, 0}), first) << "the same move again, once the quiet parts are known";

  // A listener arrives in the quiet b subtree, first by re-parenting, then by a new component.
  GameObject* c = world.CreateObject("c");
  c->AddComponent<Listener>()->id = "c";
  c->transform().SetParent(&b1->transform());
  EXPECT_EQ(Moves(root, {3, 0, 0}), (Events{"a1 moved", "a moved", "c moved", "root moved"}));

  // Unlike a look-up, the transform callback still reaches a marked component. Moving b tells only
  // c, because b and b1 are inert and the parent root is not part of the moved subtree.
  world.Destroy(c->GetComponent<Listener>());
  EXPECT_EQ(Moves(b, {0, 1, 0}), (Events{"c moved"})) << "marked for removal, told until removed";
  world.Frame(0.02f);
  EXPECT_EQ(Moves(root, {4, 0, 0}), first);

  b1->AddComponent<Listener>()->id = "b1";
  EXPECT_EQ(Moves(root, {5, 0, 0}), (Events{"a1 moved", "a moved", "b1 moved", "root moved"}));

  // Cleared by hand because this change does not go through Moves.
  seen.clear();
  root->transform().SetLocalScale({2, 2, 2});
  EXPECT_EQ(seen, (Events{"a1 scaled", "a scaled", "b1 scaled", "root scaled"}));
}

// Compares squared distance, so the limit of 1e-10 allows an error of about 1e-5 units.
void ExpectAt(const GameObject* obj, Vector3 expected, const std::string& when) {
  EXPECT_LT((obj->transform().position() - expected).sqrMagnitude(), 1e-10f) << obj->name << ", " << when;
}

TEST_F(TransformCallbackTest, WorldPosesBelowAQuietSubtreeFollowEveryMove) {
  for (int step = 1; step <= 3; ++step) {
    // Reading b1 cleans it and its ancestors; the next move must make all of them dirty again.
    ExpectAt(b1, {static_cast<float>(step - 1), 0, 0}, "before move " + std::to_string(step));
    Moves(root, {static_cast<float>(step), 0, 0});
  }
  // The silent write must still make b1's world pose follow, as b1 sits at b's origin.
  b->transform().SetWorldPoseSilently({0, 5, 0}, Quaternion::identity());
  ExpectAt(b1, {0, 5, 0}, "after a silent write");
  root->transform().SetLocalScale({2, 2, 2});
  // Replaces the silently written pose. Root stands at x = 3 after the loop with scale 2, so b and
  // b1 land at 3 + 2 * 1 = 5.
  b->transform().SetLocalPosition({1, 0, 0});
  ExpectAt(b1, {5, 0, 0}, "under a scaled root");
}

}  // namespace
