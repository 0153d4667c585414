#pragma once
// GL entry points (through GLEW) and small helpers shared by the renderer's passes.

#include <GL/glew.h>

#include <string>

namespace engine::gl {

/// Compiles and links a program from GLSL 3.30 core sources (written to the subset GLSL ES 3.00 shares).
/// 0 with `error` set on failure.
GLuint BuildProgram(const char* vertex, const char* fragment, std::string* error);

/// Bumped whenever a new GL context is made: GPU copies cached by meshes and textures made under an
/// older context are stale and get uploaded again.
unsigned ContextGeneration();
void NewContext();

}  // namespace engine::gl
