/*
 * Holds pictures as RGBA8 pixels in memory and uploads them to GL when a handle is asked for. A
 * loader registered during static initialisation lets the resource system create them from a path.
 * Handle and SrgbHandle keep separate uploads of the same pixels, both made by Ensure.
 */
#include "engine/render/texture.hpp"

#include <stb_image.h>

#include "engine/render/gl.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool registered = [] {
  Resources::RegisterLoader(typeid(Texture), [](const std::string& path) -> std::unique_ptr<Resource> {
    std::string file = Resources::Locate(path, {".png", ".jpg", ".jpeg", ""});
    if (file.empty()) return nullptr;
    return Texture::FromFile(file);
  });
  return true;
}();
}  // namespace

Texture::~Texture() {
  // GL names die with the context; deleting here would need it current. Textures live as long as the
  // resource cache, which outlives nothing that draws.
}

std::unique_ptr<Texture> Texture::FromFile(const std::string& file) {
  int w = 0, h = 0, channels = 0;
  // The decoder gives the top row first and GL wants the bottom row first.
  stbi_set_flip_vertically_on_load(1);
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) return nullptr;
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return FromPixels(w, h, std::move(pixels));
}

// rgba must hold at least width * height * 4 bytes, since Ensure lets GL read that many from it.
std::unique_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  auto t = std::make_unique<Texture>();
  t->width = width;
  t->height = height;
  t->rgba = std::move(rgba);
  return t;
}

Texture* Texture::White() {
  static std::unique_ptr<Texture> white = FromPixels(1, 1, {255, 255, 255, 255});
  return white.get();
}

unsigned Texture::Handle() const { return Ensure(stored_, GL_RGBA8); }

unsigned Texture::SrgbHandle() const { return Ensure(srgb_, GL_SRGB8_ALPHA8); }

unsigned Texture::Ensure(Upload& upload, int internalFormat) const {
  // A name from an earlier context means nothing in the current one, so the pixels, which stay in
  // memory, are uploaded again.
  if (upload.name && upload.generation == gl::ContextGeneration()) return upload.name;
  upload.generation = gl::ContextGeneration();
  glGenTextures(1, &upload.name);
  glBindTexture(GL_TEXTURE_2D, upload.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // smooth and repeat are read only here: set them before the first handle call, or they have no
  // effect until the next upload.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  return upload.name;
}

}  // namespace engine
