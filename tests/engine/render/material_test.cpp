// Shared materials and own copies: in code, from scene files, and through copies of a template.

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/world.hpp"
#include "support/run_brawl.hpp"

using namespace engine;

namespace {

// Fully saturated, distinct colours make it plain which material a renderer is reading.
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

TEST(Materials, WritingASharedMaterialReachesEveryRendererUntilOneTakesItsOwnCopy) {
  Time::Reset();
  World world;
  Material shared(kRed);
  shared.smoothness = 0.7f;
  MeshRenderer* a = world.CreateObject("a")->AddComponent<MeshRenderer>();
  MeshRenderer* b = world.CreateObject("b")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(&shared);
  b->SetSharedMaterial(&shared);

  // Both renderers read the colour through the same material object, so a direct write shows at
  // once without telling either of them.
  shared.color = kBlue;
  EXPECT_EQ(a->color(), kBlue);
  EXPECT_EQ(b->color(), kBlue);

  // material() is not a plain getter: the first call gives the renderer its own copy and detaches
  // it from the shared material. Use sharedMaterial() to look without detaching.
  Material* own = a->material();
  EXPECT_NE(own, &shared);
  EXPECT_EQ(a->material(), own) << "the copy is made once";
  EXPECT_EQ(a->sharedMaterial(), own);
  EXPECT_FLOAT_EQ(own->smoothness, 0.7f) << "the copy starts as the shared material";
  own->color = kGreen;
  EXPECT_EQ(a->color(), kGreen);
  EXPECT_EQ(b->color(), kBlue);
  EXPECT_EQ(shared.color, kBlue);

  shared.color = kRed;
  EXPECT_EQ(a->color(), kGreen) << "a renderer with its own copy no longer follows the shared one";
  EXPECT_EQ(b->color(), kRed);

  // `b` still follows the shared material here, so this call has to make the copy first; otherwise
  // it would recolour the shared one.
  b->SetColor(kGreen);
  EXPECT_EQ(shared.color, kRed) << "SetColor writes the renderer's own copy";
}

/// An asset folder with a shared material and a template using it twice and tinting a third part.
class TemplateMaterials : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    previousRoot = Assets::root();
    dir.Write("project.json", "{}");
    std::filesystem::create_directories(dir.path() / "resources/Material");
    std::filesystem::create_directories(dir.path() / "templates");
    dir.Write("resources/Material/Paint.json", R"({ "color": "#FF0000", "smoothness": 0.6 })");
    // Head and Body only name the material and so share it. Badge also gives a colour, which
    // forces a copy of its own with that tint.
    dir.Write("templates/Figure.json", R"({ "objects": [ { "name": "Figure", "children": [
        { "name": "Head", "components": [ { "type": "MeshRenderer", "mesh": "sphere", "material": "Material/Paint" } ] },
        { "name": "Body", "components": [ { "type": "MeshRenderer", "mesh": "capsule", "material": "Material/Paint" } ] },
        { "name": "Badge", "components": [ { "type": "MeshRenderer", "mesh": "box", "material": "Material/Paint",
                                              "color": [0, 0, 1, 0.5] } ] } ] } ] })");
    Assets::SetRoot(dir.path().string());
    // The cache is cleared after the root changes, so that later loads come from this folder and
    // not from an earlier test's assets.
    Resources::Clear();
  }
  void TearDown() override {
    Resources::Clear();
    // The asset root is global, so the previous one is put back for the tests that follow.
    Assets::SetRoot(previousRoot);
  }
  // The name must be that of an existing part with a MeshRenderer, since the result of Find is
  // used unchecked.
  static MeshRenderer* Part(GameObject* figure, const char* name) {
    return figure->transform().Find(name)->gameObject().GetComponent<MeshRenderer>();
  }

  brawl::testing::TempDir dir;
  std::string previousRoot;
  World world;
};

TEST_F(TemplateMaterials, CopiesShareTheTemplatesMaterialAndCloneTheirOwn) {
  std::vector<std::string> errors;
  PrefabResource* prefab = SceneFile::Template("Figure", &errors);
  ASSERT_NE(prefab, nullptr) << (errors.empty() ? "" : errors.front());
  // Loading by the same name must return the very object the template refers to; the pointer
  // comparisons below depend on it.
  Material* paint = Resources::Load<Material>("Material/Paint");
  ASSERT_NE(paint, nullptr);

  GameObject* first = world.Instantiate(*prefab->root());
  GameObject* second = world.Instantiate(*prefab->root());
  for (GameObject* copy : {first, second}) {
    EXPECT_EQ(Part(copy, "Head")->sharedMaterial(), paint);
    EXPECT_EQ(Part(copy, "Body")->sharedMaterial(), paint);
    MeshRenderer* badge = Part(copy, "Badge");
    ASSERT_TRUE(badge->hasOwnMaterial());
    // Each copy needs a Badge material distinct from the template's, or tinting one figure would
    // change the template and later copies.
    EXPECT_NE(badge->sharedMaterial(), Part(prefab->root(), "Badge")->sharedMaterial());
    EXPECT_EQ(badge->color(), Color(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(badge->sharedMaterial()->smoothness, 0.6f) << "a tinted copy keeps the rest of the material";
  }

  // Recolouring the shared material after the copies exist reaches Head and Body in both, while
  // Badge keeps its own blue.
  paint->color = kGreen;
  for (GameObject* copy : {first, second}) {
    EXPECT_EQ(Part(copy, "Head")->color(), kGreen);
    EXPECT_EQ(Part(copy, "Body")->color(), kGreen);
    EXPECT_EQ(Part(copy, "Badge")->color(), Color(0, 0, 1, 0.5f));
  }

  // Head is detached by this material() call, whereas Badge already had its own copy. Neither
  // write may reach the second figure or the template.
  Part(first, "Head")->material()->color = kBlue;
  Part(first, "Badge")->material()->color = kRed;
  EXPECT_EQ(Part(first, "Body")->color(), kGreen);
  EXPECT_EQ(Part(second, "Head")->color(), kGreen);
  EXPECT_EQ(Part(second, "Badge")->color(), Color(0, 0, 1, 0.5f));
  EXPECT_EQ(Part(prefab->root(), "Badge")->color(), Color(0, 0, 1, 0.5f)) << "the template is never written";

  // `first` now has an own blue Head and a still shared Body, so copying it covers both: the Head
  // is cloned again and the Body keeps pointing at the shared material.
  GameObject* third = world.Instantiate(*first);
  EXPECT_EQ(Part(third, "Head")->color(), kBlue) << "a copy of a copy clones the own material it had";
  EXPECT_NE(Part(third, "Head")->sharedMaterial(), Part(first, "Head")->sharedMaterial());
  EXPECT_EQ(Part(third, "Body")->sharedMaterial(), paint);
}

}  // namespace
