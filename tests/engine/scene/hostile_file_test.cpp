// Files written to break the loader: names the file system cannot take or that leave the data folder,
// numbers no simulation can use, and nesting deep enough to exhaust memory or the stack. Each is a
// fault with its file and JSON pointer, and nothing throws or aborts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/type_registry.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A plain enum: a number is accepted only if it equals a registered value, so 1 loads as Run and
// 999 is refused.
enum class Gait { Walk, Run };
// A flag enum: combinations of registered bits are valid, so 3 (Left and Right) loads, while 4 has
// a bit that no name covers.
enum class Marks { None = 0, Left = 1, Right = 2 };

// Holds one field for each kind of value the loader has to check. The defaults themselves satisfy
// the rules registered below.
class Gauge : public Component {
 public:
  float reading = 1.0f;
  float period = 1.0f;
  int count = 0;
  Gait gait = Gait::Walk;
  Marks marks = Marks::None;
  Vector3 axis{0, 1, 0};
  Quaternion turn;
  float limit = 0.0f;
};

// Sets the limits that the tests probe. Positive(60) excludes 0 and includes 60, while
// NotNegative(100) includes both 0 and 100. Range applies to each element of axis, whereas NotZero
// looks at the vector as a whole. OrInfinity lets the text "Infinity" through for limit, but not
// "-Infinity". A field without a rule must still hold a finite number that fits its type.
REGISTER_COMPONENT(Gauge) {
  RegisterEnum<Gait>({{"Walk", Gait::Walk}, {"Run", Gait::Run}});
  RegisterFlagEnum<Marks>({{"None", Marks::None}, {"Left", Marks::Left}, {"Right", Marks::Right}});
  t.Field("reading", &Gauge::reading);
  t.Field("period", &Gauge::period, FieldRule::Positive(60));
  t.Field("count", &Gauge::count, FieldRule::NotNegative(100));
  t.Field("gait", &Gauge::gait);
  t.Field("marks", &Gauge::marks);
  t.Field("axis", &Gauge::axis, FieldRule::Range(-10, 10).NotZero());
  t.Field("turn", &Gauge::turn);
  t.Field("limit", &Gauge::limit, FieldRule::NotNegative(5).OrInfinity());
}

class HostileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test runs at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("brawl-hostile-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "resources");
    std::ofstream(dir / "project.json") << "{}";
    // The asset root and the resources are static state shared by the tests in this process, so
    // each test points them at its own folder before loading.
    Assets::SetRoot(dir.string());
    Resources::Clear();
  }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // caller loads it. Subfolders must already exist; SetUp makes templates and resources.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  // Reuses one file name, so faults from here start with a known "s.json:" whatever the scene.
  SceneFileResult Load(const std::string& text) {
    Write("s.json", text);
    return SceneFile::Load((dir / "s.json").string());
  }
  /// The one fault of a refused file, checked for its pointer and message.
  void ExpectFault(const std::string& scene, const std::string& pointer, const std::string& message) {
    auto r = Load(scene);
    // A failure here leaves only this helper, so a caller's loop goes on to its next case.
    ASSERT_FALSE(r.ok()) << scene;
    EXPECT_TRUE(r.roots.empty());
    bool found = false;
    // Pointer and message must be in the same error. The ": " after the pointer keeps a fault at
    // "/axis/1" from passing for one at "/axis".
    for (auto& e : r.errors) found |= e.find("s.json:" + pointer + ": ") != std::string::npos && e.find(message) != std::string::npos;
    EXPECT_TRUE(found) << "wanted " << pointer << ": " << message << "\ngot " << r.errors.front();
  }
  // Builds a scene with one component and one field. The value goes in as raw JSON, so text needs
  // its own quotes: period and 0 give "period": 0. Inside the fixture this name hides the
  // component type, which is why a test below writes ::Gauge.
  static std::string Gauge(const std::string& field, const std::string& value) {
    return R"({"objects": [{"components": [{"type": "Gauge", ")" + field + "\": " + value + "}]}]}";
  }
  fs::path dir;
};

// Large values must be caught before they are narrowed. 1e39 fits a double but not a float, and
// 4294967296 is 2 to the 32nd, which would wrap to 0 in 32 bits and look like a valid count or
// layer. 2147483647 does fit an int, so there it is the field's own rule that refuses it.
TEST_F(HostileFileTest, NumbersNoSimulationCanUseAreFaultsAtTheirPointer) {
  // The pointer goes as deep as the fault does. An axis element out of range is named "/axis/1",
  // but an all-zero axis is a fault of the whole vector, at "/axis". A single scale number is
  // reported at "/scale", one in a list at its index. Rotations with three numbers are checked by
  // element, those with four by their length.
  struct Case {
    std::string scene, pointer, message;
  } cases[] = {
      {Gauge("reading", "1e39"), "/objects/0/components/0/reading", "too large for a 32-bit number"},
      {Gauge("reading", "\"inf\""), "/objects/0/components/0/reading", "must be a finite number"},
      {Gauge("period", "0"), "/objects/0/components/0/period", "must be above 0 and at most 60"},
      {Gauge("period", "-0.5"), "/objects/0/components/0/period", "out of range"},
      {Gauge("count", "2147483647"), "/objects/0/components/0/count", "must be at least 0 and at most 100"},
      {Gauge("count", "4294967296"), "/objects/0/components/0/count", "too large for a 32-bit integer"},
      {Gauge("gait", "999"), "/objects/0/components/0/gait", "not one of the enum's values"},
      {Gauge("marks", "4"), "/objects/0/components/0/marks", "not one of the enum's values"},
      {Gauge("axis", "[0, 0, 0]"), "/objects/0/components/0/axis", "may not be all zeros"},
      {Gauge("axis", "[0, 11, 0]"), "/objects/0/components/0/axis/1", "out of range"},
      {Gauge("turn", "[0, 0, 0, 0]"), "/objects/0/components/0/turn", "not a unit rotation (length 0)"},
      {Gauge("turn", "[0, 0, 0, 2]"), "/objects/0/components/0/turn", "not a unit rotation (length 2)"},
      {Gauge("limit", "\"-Infinity\""), "/objects/0/components/0/limit", "expected a number"},
      {R"({"objects": [{"layer": 4294967296}]})", "/objects/0/layer", "unknown layer"},
      {R"({"objects": [{"layer": 32}]})", "/objects/0/layer", "unknown layer"},
      {R"({"objects": [{"position": [0, 1e39, 0]}]})", "/objects/0/position/1", "too large for a 32-bit number"},
      {R"({"objects": [{"position": [0, 2e5, 0]}]})", "/objects/0/position/1", "out of range"},
      {R"({"objects": [{"scale": 1e39}]})", "/objects/0/scale", "too large for a 32-bit number"},
      {R"({"objects": [{"scale": [1, 0, 1]}]})", "/objects/0/scale/1", "out of range"},
      {R"({"objects": [{"rotation": [0, 0, 0, 0]}]})", "/objects/0/rotation", "not a unit rotation"},
      {R"({"objects": [{"rotation": [0, 1e39, 0]}]})", "/objects/0/rotation/1", "too large"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.scene);
    ExpectFault(c.scene, c.pointer, c.message);
  }
}

// Sits on or near the limits from the inside: period 60, count 100, axis -10 and layer 31 are the
// last accepted values, and -3.4e38 still fits a float. The rotation has length of about 1.02, so
// the unit check leaves some slack, though a length of 2 is refused.
TEST_F(HostileFileTest, ValuesWithinTheRulesStillLoad) {
  auto r = Load(R"({"objects": [{"layer": 31, "scale": [0.5, 1, 240], "rotation": [0, 0, 0.2, 1],
      "components": [{"type": "Gauge", "reading": -3.4e38, "period": 60, "count": 100, "gait": 1, "marks": 3,
                      "axis": [0, 0, -10], "limit": "Infinity"}]}]})");
  ASSERT_TRUE(r.ok()) << r.errors.front();
  auto* g = r.roots[0]->GetComponent<::Gauge>();
  EXPECT_EQ(g->gait, Gait::Run);
  EXPECT_EQ(static_cast<int>(g->marks), 3) << "flags combine";
  EXPECT_TRUE(std::isinf(g->limit));
  EXPECT_EQ(r.roots[0]->layer, 31);
}

TEST_F(HostileFileTest, NamesThatCannotBeFilesAreFaultsNotCrashes) {
  // Longer than the 250 bytes allowed for one part of a name.
  std::string longPart(300, 'a');
  Write("templates/ok.json", R"({"objects": [{"name": "Ok"}]})");
  // Lies one level above templates, so "../secret" would lead to a file that exists. The refusal
  // must therefore come from the name, not from a missing file.
  Write("secret.json", R"({"objects": [{"name": "Secret"}]})");
  // The name with a zero byte is built with an explicit length of 3, since a plain literal would
  // end at that byte and leave just "a".
  struct Case {
    std::string name, message;
  } cases[] = {
      {longPart, "a part of the name is longer than 250 bytes"},
      {"dir/" + longPart + "/x", "a part of the name is longer than 250 bytes"},
      {"../secret", "may not hold \".\" or \"..\" parts"},
      {"ok/../../secret", "may not hold"},
      {"/etc/passwd", "must be relative"},
      {"", "the name is empty"},
      {"a//b", "empty part"},
      {std::string("a\0b", 3), "control character"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 40));
    // Builds the document in memory, so the name reaches the loader as it is, with no JSON text to
    // escape. "s.json" serves here as the label in the errors.
    nlohmann::json doc = {{"objects", {{{"template", c.name}}}}};
    auto r = SceneFile::FromJson(doc, "s.json");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.errors.front().find("s.json:/objects/0/template: template "), std::string::npos) << r.errors.front();
    EXPECT_NE(r.errors.front().find(c.message), std::string::npos) << r.errors.front();
    // For the 300-byte names this can hold only if the message shortens what it quotes.
    EXPECT_LT(r.errors.front().size(), 300u) << "the name is quoted short";

    // Starts after the scene load, so the one error counted below belongs to Resources::Load.
    LogCapture log;
    EXPECT_EQ(Resources::Load<PrefabResource>(c.name), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(c.message), std::string::npos) << log.Errors()[0];
    // A refused name gives an empty path from Locate, with no exception.
    EXPECT_EQ(Resources::Locate(c.name, {".json"}), "");
  }
  EXPECT_NE(SceneFile::Template("ok"), nullptr) << "an ordinary name still works";
}

TEST_F(HostileFileTest, NestingIsLimitedCountingTemplatesAndRefusedWithoutExhaustingMemory) {
  // Writes a chain of objects, each the only child of the one before; nested(1) is one object with
  // an empty children list.
  auto nested = [](int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
  };
  // Exactly the limit is still accepted.
  EXPECT_TRUE(Load(nested(SceneFile::kMaxDepth)).ok());
  // Builds the pointer to the deepest allowed object: "/objects/0" is level 1 and 255 steps of
  // "/children/0" reach level 256. One more step names the first object past the limit, where the
  // fault must be.
  std::string deepest = "/objects/0";
  for (int i = 1; i < SceneFile::kMaxDepth; ++i) deepest += "/children/0";
  ExpectFault(nested(SceneFile::kMaxDepth + 1), deepest + "/children/0", "nested more than 256 deep");
  // 20,000 levels once took gigabytes and ended in bad_alloc; now it is one fault.
  auto r = Load(nested(20000));
  ASSERT_FALSE(r.ok());
  // Loading stops at the first object too deep and does not report the thousands below it.
  EXPECT_EQ(r.errors.size(), 1u);

  // A template 200 deep used 100 deep in a scene goes past the limit as a whole.
  std::string tower = nested(200);
  Write("templates/tower.json", tower);
  // Both files are within 256 on their own. Only adding the 100 levels above the reference to the
  // template's 200 shows that the result is too deep.
  std::string scene = R"({"objects": [)";
  for (int i = 0; i < 100; ++i) scene += R"({"children": [)";
  scene += R"({"template": "tower"})";
  for (int i = 0; i < 100; ++i) scene += "]}";
  scene += "]}";
  auto composed = Load(scene);
  ASSERT_FALSE(composed.ok());
  EXPECT_NE(composed.errors.front().find("with the template's own objects this is nested more than 256 deep"),
            std::string::npos)
      << composed.errors.front();
}

}  // namespace
