#pragma once
// Builds the geometry of every visible interface element into a sprite batch, in drawing order, in
// window pixels. The renderer calls it as an overlay; tests call it without a window.

#include "engine/core/math.hpp"
#include "engine/render/sprite_batch.hpp"
#include "engine/scene/world.hpp"

namespace engine {

void BuildCanvases(World& world, SpriteBatch& batch, Vector2 screenSize);

}  // namespace engine
