/*
 * Checks the path from a button's onClick list in scene JSON to methods on another object's
 * component. The scene is built from parsed JSON, its roots are handed to the world and activated,
 * and a press and release then fire the calls. StartMenu records what reached it, while a log
 * capture shows what became of the call that names an unregistered method.
 */
#include "tests/engine/ui/ui_fixture.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/button.hpp"

using namespace engine;
using engine::testing::UiTest;

namespace {

class StartMenu : public Component {
 public:
  int starts = 0;
  std::string lastLevel;
  void StartGame() { ++starts; }
  void Open(const std::string& level) { lastLevel = level; }
};

}  // namespace

// The two methods cover both call shapes used by the scene: one without an argument and one taking
// the "argument" string.
REGISTER_COMPONENT(StartMenu) {
  t.Method("StartGame", &StartMenu::StartGame);
  t.Method("Open", &StartMenu::Open);
}

namespace {

class ButtonBindingTest : public UiTest {};

TEST_F(ButtonBindingTest, SceneFileCallsReachRegisteredMethodsAndMissingOnesAreReported) {
  auto doc = nlohmann::json::parse(R"({ "objects": [
    { "name": "Menu", "components": [ { "type": "StartMenu" } ] },
    { "name": "UI", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
      { "name": "Play", "components": [ { "type": "RectTransform", "sizeDelta": [300, 120] }, { "type": "Image" },
        { "type": "Button", "onClick": [ { "target": "Menu", "method": "StartGame" },
                                         { "target": "Menu", "method": "Open", "argument": "Level3" },
                                         { "target": "Menu", "method": "NoSuchMethod" } ] } ] } ] } ] })");
  auto loaded = SceneFile::FromJson(doc, "menu.json");
  ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
  std::vector<GameObject*> roots;
  // Ownership of each root moves into the world, and the raw pointers are kept only to activate
  // them together after all have been adopted.
  for (auto& r : loaded.roots) roots.push_back(world.Adopt(std::move(r), &world.activeScene()));
  world.Activate(roots);
  auto* menu = world.Find("Menu")->GetComponent<StartMenu>();
  // Capture begins after loading, just before the click, so the count below concerns the click's
  // calls.
  LogCapture log;
  Pointer(PointerInput::Type::Press, {540, 960});
  Pointer(PointerInput::Type::Release, {540, 960});
  EXPECT_EQ(menu->starts, 1);
  EXPECT_EQ(menu->lastLevel, "Level3");
  // The bad call gives exactly one error, and the two good calls in the same list still take
  // effect.
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Contains("NoSuchMethod"));
}

}  // namespace
