#pragma once
// Draws a SpriteBatch with GL: one buffer upload, one draw call per picture change. Glyphs read the
// font atlas, which is uploaded (changed rows only) before drawing.

#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/sprite_batch.hpp"

namespace engine {

class BatchDrawer {
 public:
  bool Initialise(std::string* error);
  /// `screen` is the batch's coordinate space (window pixels); `devicePixels` device pixels per window pixel.
  /// With a `sceneDepth` (normalised device depth) the batch is a flat card at that depth, hidden by what
  /// the scene drew in front of it; without one it draws over everything.
  int Draw(const SpriteBatch& batch, Vector2 screen, float devicePixels, std::optional<float> sceneDepth = {});

 private:
  void UploadAtlas();
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, atlas_ = 0;
  int screenLoc_ = -1, devicePixelsLoc_ = -1, depthLoc_ = -1;
  size_t vboCapacity_ = 0, iboCapacity_ = 0;
};

}  // namespace engine
