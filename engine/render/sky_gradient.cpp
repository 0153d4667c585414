/*
 * Bakes a vertical colour gradient into a texture one pixel wide and shows it on the inside of a
 * sphere through the object's MeshRenderer. ColourAt gives the colour for one elevation, and Awake
 * samples it once per texture row. The picture is made only in Awake, so colours changed later
 * don't show until it runs again.
 */
#include "engine/render/sky_gradient.hpp"

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/round_meshes.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

namespace {

constexpr int kRows = 256;

const Mesh* SkySphere(float radius) {
  static std::map<long, std::unique_ptr<Mesh>> spheres;
  auto& mesh = spheres[std::lround(radius * 1000.0f)];
  if (!mesh) mesh = std::make_unique<Mesh>(InsideSphere(radius, 32, 24));
  return mesh.get();
}

uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

// Defined here, where Texture is a complete type: the header only forward-declares it, and
// destroying the unique_ptr member needs the full class.
SkyGradient::SkyGradient() = default;
SkyGradient::~SkyGradient() = default;

Color SkyGradient::ColourAt(float elevationDegrees) const {
  float up = std::sin(Mathf::Clamp(elevationDegrees, -90.0f, 90.0f) * Mathf::Deg2Rad);
  float band = Mathf::Clamp01(haze);
  // With haze 0.15, 30 degrees gives up = 0.5 and t = 0.35 / 0.85 = 0.41, eased to about 0.37 of
  // the way to the zenith. The 1e-3 floor avoids dividing by zero when haze is 1.
  float t = Mathf::Clamp01((std::fabs(up) - band) / std::max(1e-3f, 1 - band));
  t = t * t * (3 - 2 * t);  // eased, so the horizon's colour melts into the others
  return Color::Lerp(horizon, up >= 0 ? zenith : nadir, t);
}

void SkyGradient::Awake() {
  auto* renderer = GetComponent<MeshRenderer>();
  if (!renderer) renderer = gameObject().AddComponent<MeshRenderer>();
  std::vector<uint8_t> rgba;
  rgba.reserve(kRows * 4);
  for (int row = 0; row < kRows; ++row) {
    // Rows run bottom first, as the sphere's v does: from straight down to straight up.
    Color c = ColourAt(-90.0f + 180.0f * (row + 0.5f) / kRows);
    rgba.insert(rgba.end(), {Byte(c.r), Byte(c.g), Byte(c.b), 255});
  }
  // The component keeps ownership and the material gets the bare pointer, so the picture must live
  // as long as it is drawn.
  picture_ = Texture::FromPixels(1, kRows, std::move(rgba));
  renderer->SetMesh(SkySphere(radius));
  Material* look = renderer->material();
  look->color = Color::white();
  look->mainTexture = picture_.get();
  look->unlit = true;
  look->tiling = 0;
  renderer->castShadows = false;
  renderer->receiveShadows = false;
}

REGISTER_COMPONENT(SkyGradient) {
  t.Field("zenith", &SkyGradient::zenith);
  t.Field("horizon", &SkyGradient::horizon);
  t.Field("nadir", &SkyGradient::nadir);
  t.Field("radius", &SkyGradient::radius);
  t.Field("haze", &SkyGradient::haze);
}

}  // namespace engine
