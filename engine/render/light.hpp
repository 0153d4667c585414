#pragma once
// The sun: a directional light shining along its transform's forward, with a soft shadow map; and the
// scene-wide hemisphere ambient light (sky colour from above, ground colour from below).

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

enum class LightShadows { None, Soft };

class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Soft;
  /// 0 = shadows invisible, 1 = shadowed areas get ambient light only.
  float shadowStrength = 0.8f;
};

/// Ambient light and fog of the scene; the first enabled one found is used, otherwise the defaults.
class RenderSettings : public Component {
 public:
  Color ambientSkyColor{0.62f, 0.70f, 0.82f, 1.0f};
  Color ambientGroundColor{0.34f, 0.30f, 0.27f, 1.0f};
  float ambientIntensity = 1.0f;
  /// Half-size in metres of the square around the camera's focus that the shadow map covers.
  float shadowDistance = 12.0f;
};

}  // namespace engine
