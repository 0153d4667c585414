#pragma once
// GL entry points and small helpers shared by the renderer's passes. The declarations are GLEW's on the
// desktop and the OpenGL ES 3 headers in the browser (gl_platform.hpp has the rest of the difference).

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif

#include <string>

namespace engine::gl {

/// Compiles and links a program from GLSL sources written to the subset GLSL 3.30 core and GLSL ES 3.00
/// share, without a version line (the platform's preamble is put first).
/// 0 with `error` set on failure.
GLuint BuildProgram(const char* vertex, const char* fragment, std::string* error);

/// Bumped whenever a new GL context is made: GPU copies cached by meshes and textures made under an
/// older context are stale and get uploaded again.
unsigned ContextGeneration();
void NewContext();

}  // namespace engine::gl
