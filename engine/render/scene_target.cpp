/*
 * Keeps an offscreen framebuffer that is made on demand, drawn into, then stretched onto the
 * window. A nonzero framebuffer name means that the target exists at the stored size and under the
 * stored context generation; a change in either makes Bind release it and build anew. ScaleOnto
 * reads whatever Bind last made, so a successful Bind has to come first.
 */
#include "engine/render/scene_target.hpp"

namespace engine {

SceneTarget::~SceneTarget() { Release(); }

void SceneTarget::Release() {
  // Names made under an older context are not this context's to delete.
  if (context_ == gl::ContextGeneration()) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
  }
  // Cleared even when nothing was deleted, so that names from an older context are never used
  // again.
  fbo_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
}

bool SceneTarget::Bind(int width, int height) {
  if (fbo_ && (width != width_ || height != height_ || context_ != gl::ContextGeneration())) Release();
  if (!fbo_) {
    context_ = gl::ContextGeneration();
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and this texture has only level 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    width_ = width;
    height_ = height;
    // On failure everything returns to zero, so the next Bind tries again from the start.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

void SceneTarget::ScaleOnto(int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Only colour is copied, as GL refuses linear filtering for depth and stencil. A 270 x 480
  // scene, for example, is doubled each way onto 540 x 960.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
