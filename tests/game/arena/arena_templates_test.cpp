// Every trap among the arena templates starts clear of the two angle pitfalls of its swing (a start
// above 290 degrees on the swing axis never stops opening, one of exactly 0 never stops closing), and
// placed in a world it swings open and comes back to rest.

#include <filesystem>
#include <string>
#include <vector>

#include "arena_fixture.hpp"
#include "game/arena/HareketliObje.hpp"

namespace arena_test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ArenaTemplateNames() {
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(fs::path(Assets::root()) / "templates" / "arena"))
    if (entry.path().extension() == ".json") names.push_back("arena/" + entry.path().stem().string());
  return names;
}

class ArenaTemplates : public ArenaTest {};

TEST_F(ArenaTemplates, EveryTrapStartsClearOfTheAnglePitfallsAndSwingsOpenAndShut) {
  int traps = 0;
  float x = 0;
  for (const std::string& name : ArenaTemplateNames()) {
    std::vector<std::string> errors;
    PrefabResource* prefab = SceneFile::Template(name, &errors);
    ASSERT_NE(prefab, nullptr) << name << ": " << (errors.empty() ? "" : errors.front());
    for (HareketliObje* hazard : prefab->root()->GetComponentsInChildren<HareketliObje>(true)) {
      if (hazard->hareketTipi != HareketTipi::Kapan) continue;
      SCOPED_TRACE(name + ": " + hazard->gameObject().name);
      ++traps;
      Vector3 euler = hazard->transform().localEulerAngles();
      float start = arena::AngleOn(euler, hazard->axis);
      EXPECT_GT(start, 0.0f) << "a start of 0 wraps below itself on the way back";
      EXPECT_LE(start, 290.0f) << "a start above 290 never reaches 70 past it";

      // The same trap placed (turned, as a scene may) and set off.
      GameObject* copy = world.Instantiate(*prefab->root(), {x += 10, 0, 0}, Quaternion::Euler(0, 35, 0));
      HareketliObje* live = nullptr;
      for (auto* h : copy->GetComponentsInChildren<HareketliObje>())
        if (h->gameObject().name == hazard->gameObject().name) live = h;
      ASSERT_NE(live, nullptr);
      Frames(2);
      live->KapanCalis();
      float widest = 0;
      bool rested = false;
      for (int i = 0; i < 60 * 4 && !rested; ++i) {
        world.Frame(kFrame);
        Vector3 now = live->transform().localEulerAngles();
        float past = std::fmod(arena::AngleOn(now, live->axis) - start + 360.0f, 360.0f);
        if (past < 180) widest = std::max(widest, past);
        rested = live->tekrarKullanabilir;
      }
      EXPECT_GE(widest, 70.0f - 1e-3f) << "swung open";
      EXPECT_TRUE(rested) << "and shut again within 4 s";
    }
  }
  EXPECT_GE(traps, 1) << "the arena templates have a trap";
}

}  // namespace
}  // namespace arena_test
