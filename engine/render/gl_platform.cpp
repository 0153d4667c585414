#include "engine/render/gl_platform.hpp"

#include <SDL2/SDL.h>

#include "engine/render/gl.hpp"

namespace engine::gl {

void RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
}

bool LoadEntryPoints(std::string* error) {
  glewExperimental = GL_TRUE;
  GLenum glew = glewInit();
  // Under EGL GLEW's GLX part finds no X display, but the GL entry points are loaded by then.
  if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
    if (error) *error = std::string("cannot load OpenGL: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
    return false;
  }
  return true;
}

const char* ShaderPreamble() { return "#version 330 core\n"; }

}  // namespace engine::gl
