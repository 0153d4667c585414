#include <SDL2/SDL.h>

#include "engine/render/gl_platform.hpp"

namespace engine::gl {

// WebGL 2 is OpenGL ES 3.0, the subset the renderer keeps to.
void RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

bool LoadEntryPoints(std::string*) { return true; }

// GLSL ES has no default float precision in fragment shaders and none at all for shadow samplers.
const char* ShaderPreamble() {
  return "#version 300 es\n"
         "precision highp float;\n"
         "precision highp int;\n"
         "precision highp sampler2D;\n"
         "precision highp sampler2DShadow;\n";
}

}  // namespace engine::gl
