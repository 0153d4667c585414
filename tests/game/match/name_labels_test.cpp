/*
 * Builds a small scene of name labels and checks what InfoManager writes on them: names from a
 * pool without repeats, made-up names once the pool is empty, the saved name on the player's
 * label, and on each label a flag picture. Labels does the whole set-up in its constructor, so a
 * test only reads the finished texts and materials. Two further tests leave that scene out: one
 * matches the name files on disk with flag pictures, the other asks a pool directly for names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_mesh_3d.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resources.hpp"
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
  // Two different one-pixel pictures stand in for the pools' flags.
  std::unique_ptr<Texture> turkishFlag = Texture::FromPixels(1, 1, {227, 10, 23, 255});
  std::unique_ptr<Texture> frenchFlag = Texture::FromPixels(1, 1, {0, 50, 160, 255});
  std::vector<MeshRenderer*> flags;
  MeshRenderer* myFlag = nullptr;

  // The saved name and the random seed must be in place before this point or early in it, because
  // the labels are filled in before the constructor returns.
  Labels(const std::vector<std::string>& pool, int labels) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("USERNAME", "Margaux");
    GameObject* root = world.CreateObject("InfoManager");
    // While the root is inactive its components stay asleep, so names, pictures and label
    // transforms can all be assigned before SetActive(true) below wakes them.
    root->SetActive(false);  // built whole, then woken, as a scene load does
    GameObject* first = world.CreateObject("Turkish", &root->transform());
    auto* turkish = first->AddComponent<InfoFlagNames>();
    turkish->_names = pool;
    turkish->flagPicture = turkishFlag.get();
    world.CreateObject("French", &root->transform())->AddComponent<InfoFlagNames>()->flagPicture = frenchFlag.get();
    manager = root->AddComponent<InfoManager>();
    // Makes one label more than asked for: index 0 is the player's and the rest go to the
    // opponents, so labels = 4 builds five.
    for (int i = 0; i <= labels; ++i) {
      GameObject* label = world.CreateObject("Info" + std::to_string(i));
      auto* flag = world.CreateObject("flag", &label->transform())->AddComponent<MeshRenderer>();
      // Starting from grey lets the later checks for white prove that the colour was really
      // replaced.
      flag->SetColor(Color{0.5f, 0.5f, 0.5f, 1});  // the plain box the scenes used to show
      flags.push_back(flag);
      nicks.push_back(world.CreateObject("nick", &label->transform())->AddComponent<TextMesh3D>());
      if (i == 0) manager->_myInfoTransform = &label->transform();
      else manager->_infoTransforms.push_back(&label->transform());
    }
    // Taking the player's entry off the front of both lists keeps nicks[i] and flags[i] on the
    // same opponent label.
    myNick = nicks.front();
    nicks.erase(nicks.begin());
    myFlag = flags.front();
    flags.erase(flags.begin());
    root->SetActive(true);
    world.Frame(0.016f);
  }
};

// Accepts "Player" followed by a number from 0 to 4999 in its plain form. Turning the number back
// into text rejects extras: "Player007" parses as 7, and "7" differs from "007".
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
      // Seeded before the scene is built, since the names are chosen during its construction.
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
      // A pool of 3 with 5 labels must give 3 pool names and 5 - 3 = 2 made-up ones.
      EXPECT_EQ(madeUp, c.labels - c.fromPool);
      EXPECT_EQ(scene.myNick->text, "Margaux") << "the player's label shows the saved name";
    }
  }
}

// Gives null for a renderer without a material, so a comparison fails instead of crashing.
const Texture* FlagPictureOf(const MeshRenderer* flag) {
  const Material* m = flag->sharedMaterial();
  return m ? m->mainTexture.get() : nullptr;
}

TEST(NameLabels, EachLabelShowsTheFlagOfItsNamesPool) {
  Random::InitState(7);
  Labels scene({"Kaan", "Elif", "Mert"}, 4);  // pool names and made-up names both come from that pool
  for (size_t i = 0; i < scene.flags.size(); ++i) {
    EXPECT_EQ(FlagPictureOf(scene.flags[i]), scene.turkishFlag.get()) << scene.nicks[i]->text;
    const Material* m = scene.flags[i]->sharedMaterial();
    EXPECT_EQ(m->color, (Color{1, 1, 1, 1})) << "the picture is shown in its own colours";
    EXPECT_TRUE(m->unlit);
  }
  // Compares pointers, so two equal but separate materials would fail.
  EXPECT_EQ(scene.flags[0]->sharedMaterial(), scene.flags[1]->sharedMaterial()) << "one material per pool";
  EXPECT_EQ(FlagPictureOf(scene.myFlag), scene.frenchFlag.get()) << "the player's label shows the French flag";
  EXPECT_EQ(scene.myFlag->color(), (Color{1, 1, 1, 1}));
}

TEST(NameLabels, EveryNamePoolHasAFlagPicture) {
  namespace fs = std::filesystem;
  int pools = 0;
  for (auto& file : fs::directory_iterator(fs::path(Assets::root()) / "config" / "names")) {
    if (file.path().extension() != ".json") continue;
    ++pools;
    std::string pool = file.path().stem().string();
    // The file name without its extension is the link: a names file X.json needs the picture
    // Flags/X.
    Texture* flag = Resources::Load<Texture>("Flags/" + pool);
    ASSERT_NE(flag, nullptr) << "no flag picture for the " << pool << " names";
    EXPECT_GT(flag->width, flag->height) << pool;
  }
  // Without this an empty folder would pass with nothing checked.
  EXPECT_GT(pools, 0);
}

TEST(NameLabels, ADuplicatedPoolCanRunOutOfFreshNames) {
  World world;
  auto* pool = world.CreateObject("pool")->AddComponent<InfoFlagNames>();
  pool->_names = {"Kaan", "Kaan"};
  pool->Awake();  // the names were set after the object woke
  // Two entries but one distinct name: the first call uses it up, and the second returns an empty
  // optional, not a repeat.
  EXPECT_EQ(pool->FindName(), "Kaan");
  EXPECT_EQ(pool->FindName(), std::nullopt) << "the only name left is already used";
}

}  // namespace
