/*
 * Writes small project trees to a temporary folder, loads scene text from there through
 * SceneFile::Load, and inspects the resulting roots or errors. One test follows a valid scene into
 * live objects, components, template copies and references between them. The other feeds in broken
 * scenes and checks that each is refused with an error giving the file, the place in the JSON and
 * the reason. The Dresser component carries one field of each kind the tests exercise, and its
 * registration sets the names that the JSON may use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

enum class Mood { Calm, Angry };

class Dresser : public Component {
 public:
  float size = 1.0f;
  bool shiny = false;
  std::string label;
  Color tint;
  Vector3 offset;
  Mood mood = Mood::Calm;
  Ref<GameObject> partner;
  Ref<Dresser> other;
};

// The strings given to Field are the JSON keys. Renaming one breaks the scenes below, and adding a
// "colour" field would defeat the unknown-field case.
REGISTER_COMPONENT(Dresser) {
  // JSON spells the enum by these names, so "Sad" in the fault table has nothing to match.
  RegisterEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
  t.Field("size", &Dresser::size);
  t.Field("shiny", &Dresser::shiny);
  t.Field("label", &Dresser::label);
  t.Field("tint", &Dresser::tint);
  t.Field("offset", &Dresser::offset);
  t.Field("mood", &Dresser::mood);
  t.Field("partner", &Dresser::partner);
  t.Field("other", &Dresser::other);
}

class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("brawl-scenefile-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "project.json") << "{}";
    Assets::SetRoot(dir.string());
  }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // following load reads it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  // Each call overwrites the same s.json, the file name that the fault test looks for in every
  // error.
  SceneFileResult LoadScene(const std::string& text) {
    Write("scenes/s.json", text);
    return SceneFile::Load((dir / "scenes/s.json").string());
  }
  fs::path dir;
};

TEST_F(SceneFileTest, BuildsObjectsComponentsTemplatesAndReferences) {
  // "Hat" is the template's own root name. The copy is renamed to Guest, so this reference
  // resolves only if it is tied to the copied object and not looked up by name afterwards.
  Write("templates/hat.json", R"({"objects": [{"name": "Hat", "children": [{"name": "Brim",
      "components": [{"type": "Dresser", "size": 2, "partner": "Hat"}]}]}]})");
  // Stage refers to "Guest/Brim", which comes later in the file, so references can be resolved
  // only once the later objects exist.
  auto r = LoadScene(R"({"objects": [
      {"name": "Stage", "layer": 3, "tag": "Ground", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
       "components": [{"type": "Dresser", "shiny": true, "label": "淘汰", "tint": "#FF0000", "offset": [1, 0, 0],
                       "mood": "Angry", "partner": "Stage/Top", "other": "Guest/Brim"}],
       "children": [{"name": "Top", "active": false}]},
      {"template": "hat", "name": "Guest", "overrides": {"Brim": {"Dresser": {"size": 5}}}}]})");
  // The streamed part is evaluated only on failure, so front() is not called on an empty list when
  // the load succeeds.
  ASSERT_TRUE(r.ok()) << r.errors.front();
  ASSERT_EQ(r.roots.size(), 2u);
  GameObject& stage = *r.roots[0];
  auto* d = stage.GetComponent<Dresser>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(stage.layer, 3);
  EXPECT_EQ(stage.tag, "Ground");
  // A single number for scale applies to all three axes.
  EXPECT_EQ(stage.transform().localScale(), (Vector3{2, 2, 2}));
  // A turn of 90 about Y brings forward onto +X, which also pins the file's angles to degrees. The
  // length of the difference allows for rounding.
  EXPECT_NEAR((stage.transform().forward() - Vector3{1, 0, 0}).magnitude(), 0.0f, 1e-5f);
  EXPECT_TRUE(d->shiny);
  EXPECT_EQ(d->label, "淘汰");
  // A six-digit colour leaves alpha at 1.
  EXPECT_EQ(d->tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(d->mood, Mood::Angry);
  // The target is inactive, so this also shows that references reach inactive objects.
  EXPECT_EQ(d->partner.get(), &stage.transform().GetChild(0)->gameObject());
  EXPECT_FALSE(d->partner->activeSelf());
  GameObject& guest = *r.roots[1];
  EXPECT_EQ(guest.name, "Guest");
  auto* brim = guest.transform().Find("Brim")->gameObject().GetComponent<Dresser>();
  EXPECT_EQ(brim->size, 5.0f) << "the override wins over the template's value";
  EXPECT_EQ(brim->partner.get(), &guest) << "a reference inside a template follows the copy";
  EXPECT_EQ(d->other.get(), brim);
}

TEST_F(SceneFileTest, EveryFaultNamesTheFileAndTheJsonPointer) {
  // The template names itself, so a loader without a cycle check would expand it forever.
  Write("templates/loop.json", R"({"objects": [{"template": "loop"}]})");
  struct Case {
    const char* what;
    const char* scene;
    const char* pointer;
    const char* message;
  };
  // Each pointer ends in a colon, which stops a longer path with the same beginning from matching.
  // Text that does not parse has no inner position and is reported at "/".
  Case cases[] = {
      {"unknown type", R"({"objects": [{"components": [{"type": "Nope"}]}]})", ":/objects/0/components/0/type:",
       "unknown component type \"Nope\""},
      {"unknown field", R"({"objects": [{"components": [{"type": "Dresser", "colour": 1}]}]})",
       ":/objects/0/components/0/colour:", "unknown field \"colour\" on Dresser"},
      {"wrong type", R"({"objects": [{"components": [{"type": "Dresser", "size": "big"}]}]})",
       ":/objects/0/components/0/size:", "expected a number, got a string"},
      {"bad enum", R"({"objects": [{"components": [{"type": "Dresser", "mood": "Sad"}]}]})",
       ":/objects/0/components/0/mood:", "unknown enum value"},
      {"dangling reference", R"({"objects": [{"components": [{"type": "Dresser", "partner": "Nobody/Here"}]}]})",
       ":/objects/0/components/0/partner:", "reference \"Nobody/Here\" names no object"},
      {"missing component", R"({"objects": [{"name": "A", "components": [{"type": "Dresser", "other": "A/B"}],
                                "children": [{"name": "B"}]}]})",
       ":/objects/0/components/0/other:", "has no component of the referenced type"},
      {"self-including template", R"({"objects": [{"template": "loop"}]})", ":/objects/0/template:",
       "template \"loop\" includes itself"},
      {"unknown object key", R"({"objects": [{"nmae": "x"}]})", ":/objects/0/nmae:", "unknown object key"},
      {"not json", R"({"objects": [)", ":/:", "not valid JSON"},
  };
  for (auto& c : cases) {
    auto r = LoadScene(c.scene);
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_TRUE(r.roots.empty()) << c.what << ": a file with a fault is refused whole";
    // Place and message must occur in the same error. Further errors beside it do not fail the
    // case.
    bool found = false;
    for (auto& e : r.errors)
      found |= e.find("s.json" + std::string(c.pointer)) != std::string::npos && e.find(c.message) != std::string::npos;
    // The check for an empty list matters here, because a scene wrongly accepted would leave no
    // error to print.
    EXPECT_TRUE(found) << c.what << ": got " << (r.errors.empty() ? "no error" : r.errors.front());
  }
}

}  // namespace
