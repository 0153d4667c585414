/*
 * Draws a SpriteBatch through one shader program, one vertex array and two buffers that grow as
 * needed. Initialise needs a current GL context and must succeed before Draw is called. The font
 * atlas stays on texture unit 2 and each command's picture goes on unit 0, so switching pictures
 * never disturbs the glyphs. Draw sends changed atlas rows, copies the batch, sets the state and
 * then walks the commands. It restores depth writes and unbinds the vertex array, but leaves the
 * blend, cull and depth test state as it set it.
 */
#include "engine/render/batch_drawer.hpp"

#include <cstddef>

#include "engine/render/font.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/shaders.hpp"
#include "engine/render/texture.hpp"

namespace engine {

bool BatchDrawer::Initialise(std::string* error) {
  program_ = gl::BuildProgram(shaders::kUiVertex, shaders::kUiFragment, error);
  if (!program_) return false;
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
  glUniform1i(glGetUniformLocation(program_, "uAtlas"), 2);
  screenLoc_ = glGetUniformLocation(program_, "uScreen");
  depthLoc_ = glGetUniformLocation(program_, "uDepth");
  devicePixelsLoc_ = glGetUniformLocation(program_, "uDevicePixels");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this binding, so it has to be made while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, local)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, halfSize)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, radius)));
  glBindVertexArray(0);

  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  // The texture has no mipmaps, and GL's default minifying filter would need them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Font& font = Font::Default();
  font.atlasTexture = atlas_;
  // Rows are tightly packed single bytes, while GL by default expects each row to start on a
  // 4-byte boundary.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Font::kAtlasSize, Font::kAtlasSize, GL_RED, GL_UNSIGNED_BYTE,
                  font.atlasPixels().data());
  font.ClearDirty();
  return true;
}

void BatchDrawer::UploadAtlas() {
  Font& font = Font::Default();
  if (!font.atlasDirty()) return;
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The maximum row is exclusive: a dirty range of 10 to 14 sends 4 rows, read from 10 full rows
  // into the pixels.
  int y0 = font.dirtyMinY(), rows = font.dirtyMaxY() - font.dirtyMinY();
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, Font::kAtlasSize, rows, GL_RED, GL_UNSIGNED_BYTE,
                  font.atlasPixels().data() + static_cast<size_t>(y0) * Font::kAtlasSize);
  font.ClearDirty();
}

// Returns the number of draw calls made, which is 0 for an empty batch.
int BatchDrawer::Draw(const SpriteBatch& batch, Vector2 screen, float devicePixels, std::optional<float> sceneDepth) {
  if (batch.indices().empty()) return 0;
  UploadAtlas();
  glUseProgram(program_);
  glUniform2f(screenLoc_, screen.x, screen.y);
  glUniform1f(devicePixelsLoc_, devicePixels);
  glUniform1f(depthLoc_, sceneDepth.value_or(0.0f));
  glBindVertexArray(vao_);
  size_t vbytes = batch.vertices().size() * sizeof(UiVertex), ibytes = batch.indices().size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Storage grows to twice the need: 3000 bytes against a capacity of 2000 allocates 6000. The old
  // contents are dropped, which is harmless because the whole batch is written next.
  if (vbytes > vboCapacity_) {
    vboCapacity_ = vbytes * 2;
    glBufferData(GL_ARRAY_BUFFER, vboCapacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, batch.vertices().data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  if (ibytes > iboCapacity_) {
    iboCapacity_ = ibytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, iboCapacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, batch.indices().data());
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage accumulates in the target: 0.5 drawn over 0.5
  // leaves 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (sceneDepth) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  int calls = 0;
  for (const UiDrawCommand& cmd : batch.commands()) {
    if (cmd.indexCount == 0) continue;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, (cmd.texture ? cmd.texture : Texture::White())->Handle());
    // With an element buffer bound, the pointer argument is a byte offset: firstIndex 6 becomes
    // 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
    ++calls;
  }
  glBindVertexArray(0);
  // The depth mask also governs glClear, so leaving it off would stop a later depth clear from
  // working.
  glDepthMask(GL_TRUE);
  return calls;
}

}  // namespace engine
