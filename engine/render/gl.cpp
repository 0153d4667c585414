/*
 * Compiles and links shader programs, handing back 0 and the driver's log on failure, and keeps a
 * counter that NewContext raises. BuildProgram deletes what it has made on each failure path, so
 * the caller owns only a returned program.
 */
#include "engine/render/gl.hpp"

#include <vector>

#include "engine/render/gl_platform.hpp"

namespace engine::gl {

namespace {
GLuint Compile(GLenum kind, const char* source, std::string* error) {
  GLuint s = glCreateShader(kind);
  // The preamble goes first because GLSL wants the version directive ahead of any other code.
  const char* sources[] = {ShaderPreamble(), source};
  glShaderSource(s, 2, sources, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The extra byte keeps the buffer non-empty and terminated even when the reported length is 0.
    std::vector<char> log(len + 1);
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

namespace {
unsigned generation = 1;
}  // namespace
unsigned ContextGeneration() { return generation; }
void NewContext() { ++generation; }

GLuint BuildProgram(const char* vertex, const char* fragment, std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked for deletion; GL frees it once the program is gone.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace engine::gl
