#pragma once
// A sky: a large sphere seen from inside, shaded from the colour straight up through the horizon's to
// the colour straight down, drawn unlit and casting no shadow. It needs a renderer on its object and
// gives it the sphere and a material of its own. Put it late in the scene: drawn after the arena, it
// only fills what the arena leaves uncovered.
//
// Scene file: {"type": "SkyGradient", "zenith": "#3C78C8", "horizon": "#CFE4F2", "nadir": "#8A9AA8",
//              "radius": 400, "haze": 0.15}

#include <memory>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Texture;

class SkyGradient : public Component {
 public:
  Color zenith{0.24f, 0.47f, 0.78f, 1}, horizon{0.81f, 0.89f, 0.95f, 1}, nadir{0.54f, 0.60f, 0.66f, 1};
  float radius = 400;
  /// How far above and below the horizon its colour holds before fading (0 to 1 of the way up).
  float haze = 0.15f;

  SkyGradient();
  ~SkyGradient() override;
  void Awake() override;
  /// The colour seen at an elevation in degrees (-90 straight down to 90 straight up).
  Color ColourAt(float elevationDegrees) const;

 private:
  std::unique_ptr<Texture> picture_;
};

}  // namespace engine
