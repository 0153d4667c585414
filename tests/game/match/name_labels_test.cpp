#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/text_mesh_3d.hpp"
#include "engine/scene/world.hpp"
#include "game/match/InfoFlagNames.hpp"
#include "game/match/InfoManager.hpp"

using namespace engine;

namespace {

struct Labels {
  World world;
  InfoManager* manager = nullptr;
  std::vector<TextMesh3D*> nicks;
  TextMesh3D* myNick = nullptr;

  Labels(const std::vector<std::string>& pool, int labels) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("USERNAME", "Margaux");
    GameObject* root = world.CreateObject("InfoManager");
    root->SetActive(false);  // built whole, then woken, as a scene load does
    GameObject* first = world.CreateObject("Turkish", &root->transform());
    first->AddComponent<InfoFlagNames>()->_names = pool;
    world.CreateObject("French", &root->transform())->AddComponent<InfoFlagNames>();
    manager = root->AddComponent<InfoManager>();
    for (int i = 0; i <= labels; ++i) {
      GameObject* label = world.CreateObject("Info" + std::to_string(i));
      world.CreateObject("flag", &label->transform());
      nicks.push_back(world.CreateObject("nick", &label->transform())->AddComponent<TextMesh3D>());
      if (i == 0) manager->_myInfoTransform = &label->transform();
      else manager->_infoTransforms.push_back(&label->transform());
    }
    myNick = nicks.front();
    nicks.erase(nicks.begin());
    root->SetActive(true);
    world.Frame(0.016f);
  }
};

bool IsMadeUpName(const std::string& s) {
  if (s.rfind("Player", 0) != 0 || s.size() == 6) return false;
  int n = std::stoi(s.substr(6));
  return n >= 0 && n < 5000 && std::to_string(n) == s.substr(6);
}

TEST(NameLabels, PoolNamesAreHandedOutOnceThenMadeUpNamesFollow) {
  struct Case {
    std::vector<std::string> pool;
    int labels, fromPool;
  } cases[] = {
      {{"Kaan", "Elif", "Mert", "Zeynep", "Emre", "Ayşe"}, 6, 6},
      {{"Kaan", "Elif", "Mert"}, 5, 3},
      {{}, 4, 0},
  };
  for (auto& c : cases) {
    for (uint64_t seed : {1u, 2u, 3u}) {
      Random::InitState(seed);
      Labels scene(c.pool, c.labels);
      std::set<std::string> poolNames(c.pool.begin(), c.pool.end()), seen;
      int fromPool = 0, madeUp = 0;
      for (TextMesh3D* nick : scene.nicks) {
        if (poolNames.count(nick->text)) {
          ++fromPool;
          EXPECT_TRUE(seen.insert(nick->text).second) << "name used twice: " << nick->text;
        } else {
          EXPECT_TRUE(IsMadeUpName(nick->text)) << nick->text;
          ++madeUp;
        }
        EXPECT_EQ(nick->color, (Color{1, 1, 1, 1}));
      }
      EXPECT_EQ(fromPool, c.fromPool) << "pool of " << c.pool.size();
      EXPECT_EQ(madeUp, c.labels - c.fromPool);
      EXPECT_EQ(scene.myNick->text, "Margaux") << "the player's label shows the saved name";
    }
  }
}

TEST(NameLabels, ADuplicatedPoolCanRunOutOfFreshNames) {
  World world;
  auto* pool = world.CreateObject("pool")->AddComponent<InfoFlagNames>();
  pool->_names = {"Kaan", "Kaan"};
  pool->Awake();  // the names were set after the object woke
  EXPECT_EQ(pool->FindName(), "Kaan");
  EXPECT_EQ(pool->FindName(), std::nullopt) << "the only name left is already used";
}

}  // namespace
