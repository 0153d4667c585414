#pragma once
// What differs between the platforms' GL: the context asked for, how the entry points are found and the
// shading language version every shader starts with. The desktop asks for OpenGL 3.3 core and loads it
// through GLEW; the browser asks for OpenGL ES 3.0 (WebGL 2), whose entry points are linked in.

#include <string>

namespace engine::gl {

/// Sets the context attributes before the window is made.
void RequestContext();
/// Makes the GL entry points callable once a context is current; false with `error` set when not.
bool LoadEntryPoints(std::string* error);
/// Prepended to every shader source: the version line (and, for OpenGL ES, default precisions).
const char* ShaderPreamble();

}  // namespace engine::gl
