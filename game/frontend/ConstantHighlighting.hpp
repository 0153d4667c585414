#pragma once
// A constant outline around the object's silhouette, on from the first frame without a fade-in. It
// drives the renderer's outline effect (engine::Outline) on the same object, adding one if needed.

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {
class Outline;
}

class ConstantHighlighting : public engine::Component {
 public:
  engine::Color color{0.0f, 1.0f, 1.0f, 1.0f};

  void Start() override;
  engine::Outline* outline() const { return outline_.get(); }

 private:
  engine::Ref<engine::Outline> outline_;
};
