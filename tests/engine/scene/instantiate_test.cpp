/*
 * Checks how references behave when objects are copied, removed or carried into another scene.
 * Linker holds references of several kinds, registered as fields, and the copy test compares each
 * one on the original and the copy. The removal tests rely on Ref reading as empty once its target
 * is gone, which for Destroy happens at the end of a frame, so they call Frame before looking.
 */
#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

using namespace engine;

namespace {

class Linker : public Component {
 public:
  Ref<GameObject> inner;
  Ref<GameObject> outer;
  Ref<Linker> peer;
  std::vector<Ref<Transform>> bones;
  float weight = 1.0f;
  // Left out of the registered fields, so the copy counts from its own 0. The value 1 in the test
  // therefore means one waking of the copy, not a number taken from the original.
  int awakes = 0;
  void Awake() override { ++awakes; }
};

REGISTER_COMPONENT(Linker) {
  t.Field("inner", &Linker::inner);
  t.Field("outer", &Linker::outer);
  t.Field("peer", &Linker::peer);
  t.Field("bones", &Linker::bones);
  t.Field("weight", &Linker::weight);
}

TEST(Instantiate, RemapsReferencesInsideTheCopyAndKeepsThoseOutside) {
  Time::Reset();
  World world;
  GameObject* outside = world.CreateObject("outside");
  GameObject* root = world.CreateObject("root");
  GameObject* arm = world.CreateObject("arm", &root->transform());
  auto* a = root->AddComponent<Linker>();
  auto* b = arm->AddComponent<Linker>();
  a->inner = arm;
  a->outer = outside;
  a->peer = b;
  // Mixes a transform inside the copied tree with one outside, so each element of the list has to
  // be decided by itself.
  a->bones = {&arm->transform(), &outside->transform()};
  a->weight = 42.0f;

  GameObject* copy = world.Instantiate(*root, Vector3{1, 2, 3}, Quaternion::identity());
  auto* ca = copy->GetComponent<Linker>();
  // The arm is the root's only child, so child 0 of the copy is the copied arm.
  GameObject* copyArm = &copy->transform().GetChild(0)->gameObject();
  ASSERT_NE(ca, nullptr);
  EXPECT_NE(ca, a);
  EXPECT_EQ(ca->inner.get(), copyArm);
  EXPECT_EQ(ca->outer.get(), outside);
  EXPECT_EQ(ca->peer.get(), copyArm->GetComponent<Linker>());
  ASSERT_EQ(ca->bones.size(), 2u);
  EXPECT_EQ(ca->bones[0].get(), &copyArm->transform());
  EXPECT_EQ(ca->bones[1].get(), &outside->transform());
  EXPECT_EQ(ca->weight, 42.0f);
  EXPECT_EQ(ca->awakes, 1) << "the copy is woken once, with its fields already in place";
  EXPECT_EQ(copy->transform().position(), (Vector3{1, 2, 3}));
}

TEST(Instantiate, ReferencesToARemovedObjectReadAsMissing) {
  World world;
  GameObject* target = world.CreateObject("target");
  GameObject* holderObject = world.CreateObject("holder");
  auto* holder = holderObject->AddComponent<Linker>();
  holder->outer = target;
  // Refers to the component rather than its object, so it must read as empty while the object
  // lives on.
  Ref<Linker> selfRef(holder);
  world.Destroy(target);
  EXPECT_TRUE(holder->outer) << "removal happens at the end of the frame";
  world.Frame(0.02f);
  EXPECT_FALSE(holder->outer);
  EXPECT_EQ(holder->outer.get(), nullptr);
  world.Destroy(holder);
  world.Frame(0.02f);
  EXPECT_FALSE(selfRef);
  EXPECT_EQ(world.Find("holder"), holderObject) << "destroying a component leaves its object";
  EXPECT_EQ(holderObject->GetComponent<Linker>(), nullptr);
}

TEST(Instantiate, DelayedDestroyWaitsForGameTime) {
  Time::Reset();
  World world;
  Ref<GameObject> obj(world.CreateObject("o"));
  // Due at 0.5 s. Four frames of 0.1 reach 0.4, so the object is still there; two more reach 0.6,
  // well past the due time, so rounding in the sum does not matter.
  world.Destroy(obj.get(), 0.5f);
  for (int i = 0; i < 4; ++i) world.Frame(0.1f);
  EXPECT_TRUE(obj);
  for (int i = 0; i < 2; ++i) world.Frame(0.1f);
  EXPECT_FALSE(obj);
}

TEST(Persistence, DontDestroyOnLoadSurvivesASceneChange) {
  World world;
  GameObject* keep = world.CreateObject("keep");
  GameObject* child = world.CreateObject("child", &keep->transform());
  Ref<GameObject> gone(world.CreateObject("gone"));
  world.DontDestroyOnLoad(child);  // applies to the whole root
  world.ReplaceActiveScene("next", 1);
  // No Frame is run here: replacing the scene has already removed its objects.
  EXPECT_FALSE(gone);
  EXPECT_EQ(world.Find("keep"), keep);
  EXPECT_EQ(world.Find("keep/child"), child);
  // The request was made on the child, yet it is the root that moves to the persistent scene, and
  // the child keeps its place under it.
  EXPECT_EQ(keep->scene(), &world.persistentScene());
}

}  // namespace
