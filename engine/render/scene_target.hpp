#pragma once
// The framebuffer the 3D scene is drawn into when it is drawn smaller than the window: a colour texture
// and a depth and stencil buffer, made on first use and remade when the size changes, scaled up onto
// the window's framebuffer with linear filtering.

#include "engine/render/gl.hpp"

namespace engine {

class SceneTarget {
 public:
  SceneTarget() = default;
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;
  ~SceneTarget();

  /// Binds a framebuffer of width × height for drawing; false (and the window's bound) when the GL
  /// cannot make one.
  bool Bind(int width, int height);
  /// The framebuffer Bind last bound.
  GLuint framebuffer() const { return fbo_; }
  /// Scales what was drawn onto the window's framebuffer (width × height), which is left bound.
  void ScaleOnto(int width, int height) const;

 private:
  void Release();

  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  unsigned context_ = 0;
};

}  // namespace engine
