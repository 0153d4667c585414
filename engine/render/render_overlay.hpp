#pragma once
// Layers the renderer draws over the world, in order of `order` (the interface canvas is 100, the
// developer overlay 1000). Modules above the renderer (the interface) register a factory when they
// load; the renderer makes one overlay per world when it starts.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class SpriteBatch;
class World;

class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  virtual int order() const = 0;
  /// Fills `batch` in window pixels (origin bottom left) for a screen of `screenSize` window pixels.
  virtual void Build(SpriteBatch& batch, Vector2 screenSize) = 0;
};

using RenderOverlayFactory = std::function<std::unique_ptr<RenderOverlay>(World&)>;
void RegisterRenderOverlay(RenderOverlayFactory factory);
const std::vector<RenderOverlayFactory>& RenderOverlayFactories();

}  // namespace engine
