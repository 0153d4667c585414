// Tiled materials lay their picture by the world, not by the mesh: a floor ten metres across shows
// a 2 m checker whatever its size, the pattern repeating every `tiling` metres; a material file names
// its tiling, and a bad one is refused.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/light.hpp"
#include "engine/render/texture.hpp"
#include "render_fixture.hpp"
#include "support/run_brawl.hpp"

namespace engine::testing {
namespace {

class WorldTiling : public RenderTest {};

TEST_F(WorldTiling, ATiledFloorRepeatsItsPictureEveryTilingMetresWhateverItsSize) {
  // A two-by-two checker, white and black; one repeat is 4 m, so each square is 2 m.
  auto picture = Texture::FromPixels(2, 2, {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255});
  picture->smooth = false;
  picture->repeat = true;
  camera->transform().SetPosition({0, 30, 0});
  camera->transform().SetRotation(Quaternion::Euler(90, 0, 0));
  for (float size : {10.0f, 20.0f}) {
    SCOPED_TRACE(size);
    GameObject* floor = world->CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->transform().SetLocalScale({size, 1, size});
    auto* r = floor->AddComponent<MeshRenderer>();
    r->castShadows = r->receiveShadows = false;
    materials.push_back(std::make_unique<Material>(Color::white()));
    Material& m = *materials.back();
    m.unlit = true;
    m.mainTexture = picture.get();
    m.tiling = 4;
    r->SetSharedMaterial(&m);
    Render();
    // Square centres 1 m and 3 m from the origin alternate; squares 4 m apart match.
    for (float x : {1.0f, -3.0f})
      for (float z : {1.0f, 3.0f}) {
        Rgb here = AtWorld({x, 0, z}), onOver = AtWorld({x + 2, 0, z}), onward = AtWorld({x, 0, z - 2}),
            repeat = AtWorld({x + 4 - (x > 0 ? 8 : 0), 0, z});
        EXPECT_GT(std::abs(here.r - onOver.r), 200) << "neighbouring squares differ along x at " << x << ", " << z;
        EXPECT_GT(std::abs(here.r - onward.r), 200) << "and along z";
        EXPECT_NEAR(here.r, repeat.r, 2) << "the pattern repeats every 4 m";
      }
    Rgb corner = AtWorld({1, 0, 1});
    EXPECT_TRUE(corner.r > 250 || corner.r < 5) << "flat squares, not a picture stretched over the floor";
    world->Destroy(floor);
    world->Frame(1.0f / 60);
  }
}

TEST(TiledMaterials, AFileNamesItsTilingAndItsPictureRepeats) {
  brawl::testing::TempDir dir;
  std::string good = dir.Write("Floor.json", R"({"color": "#FFFFFF", "texture": "Floor/planks", "tiling": 2.5})");
  std::string bad = dir.Write("Bad.json", R"({"color": "#FFFFFF", "tiling": -1})");
  std::string error;
  auto m = Material::FromFile(good, &error);
  ASSERT_TRUE(m) << error;
  EXPECT_FLOAT_EQ(m->tiling, 2.5f);
  ASSERT_TRUE(m->mainTexture);
  EXPECT_TRUE(m->mainTexture->repeat) << "a tiled picture wraps round its edges";
  EXPECT_FLOAT_EQ(m->Clone()->tiling, 2.5f) << "copies keep it";
  EXPECT_FALSE(Material::FromFile(bad, &error));
  EXPECT_NE(error.find("/tiling"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::testing
