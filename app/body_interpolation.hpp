#pragma once
// Draws rigid bodies between fixed steps: the renderer's interpolation seam, filled from the physics.

#include "engine/render/interpolation.hpp"

namespace engine {
class World;
}

namespace brawl::app {

class BodyInterpolation : public engine::InterpolationSource {
 public:
  explicit BodyInterpolation(engine::World& world) : world_(world) {}
  void ForEachInterpolatedPose(
      const std::function<void(const engine::Transform&, engine::Vector3, engine::Quaternion)>& visit) override;

 private:
  engine::World& world_;
};

}  // namespace brawl::app
