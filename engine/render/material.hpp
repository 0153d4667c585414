#pragma once
// Materials: a colour and an optional picture, shared by every renderer that uses them. Writing
// `color` on a shared material changes every renderer using it. MeshRenderer::material() gives the
// renderer its own copy on first call (later writes touch that renderer only), while
// MeshRenderer::sharedMaterial() is the shared one.
//
// As a resource, "Material/Skin" reads resources/Material/Skin.json:
//   { "color": "#RRGGBB" | [r, g, b, a], "texture": "Flags/TR", "unlit": false, "smoothness": 0.3,
//     "tiling": 2 }

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/resources.hpp"

namespace engine {

class Material : public Resource {
 public:
  Material() = default;
  explicit Material(Color c) : color(c) {}
  /// Read from a material file; null with `error` set when the file is malformed.
  static std::unique_ptr<Material> FromFile(const std::string& file, std::string* error);
  std::unique_ptr<Material> Clone() const;

  Color color = Color::white();
  /// Picture multiplied by the colour; null draws the colour alone.
  Ref<Texture> mainTexture;
  /// Ignore the lights (flat colour, still shadowed only if receiving).
  bool unlit = false;
  /// 0 = matte, 1 = glossy (a soft highlight).
  float smoothness = 0.25f;
  /// Metres of the world per repeat of the picture, laid on each surface from the world axes it faces
  /// most (floors from x and z): a pattern that keeps its size whatever the object's size. 0 = the
  /// mesh's own texture coordinates.
  float tiling = 0;
};

}  // namespace engine
