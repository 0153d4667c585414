/*
 * Checks how Instance finds or makes its component: it takes one already in the world, otherwise
 * creates one on a persistent object, and creates another after the first is destroyed. Each test
 * builds its own World before calling it.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "game/frontend/Singleton.hpp"

using namespace engine;

namespace {

class Service : public Singleton<Service> {
 public:
  int inits = 0;
  void Init() override { ++inits; }
};
REGISTER_COMPONENT(Service) {}

TEST(SingletonService, MadeOnFirstUseOnAPersistentObjectNamedAfterTheType) {
  World world;
  Service* s = Service::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject().name, "Service");
  EXPECT_EQ(s->gameObject().scene(), &world.persistentScene());
  EXPECT_EQ(Service::Instance(), s) << "a second use finds the same instance";
  EXPECT_EQ(world.FindObjectsOfType<Service>().size(), 1u);
}

TEST(SingletonService, TakesTheOneAlreadyInTheScene) {
  World world;
  Service* placed = world.CreateObject("placed")->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), placed);
  EXPECT_EQ(world.FindObjectsOfType<Service>().size(), 1u);
}

TEST(SingletonService, AGoneInstanceIsReplacedNotDangling) {
  World world;
  Service* first = Service::Instance();
  world.Destroy(&first->gameObject());
  world.Frame(0.016f);
  Service* second = Service::Instance();
  ASSERT_NE(second, nullptr);
  // Getting the instance does not call Init, so the replacement's count is still zero.
  EXPECT_EQ(second->inits, 0);
  // A count of one also shows the destroyed instance has left the world.
  EXPECT_EQ(world.FindObjectsOfType<Service>().size(), 1u);
}

}  // namespace
