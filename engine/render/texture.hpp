#pragma once
// Pictures (flags, sprites, surfaces) as RGBA8 textures. As a resource, "Flags/TR" loads resources/Flags/TR.png
// (or .jpg). Pixels stay on the CPU until the renderer first draws the texture.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/resources.hpp"

namespace engine {

class Texture : public Resource {
 public:
  Texture() = default;
  ~Texture() override;
  /// Reads a PNG or JPEG file; null when it cannot be read.
  static std::unique_ptr<Texture> FromFile(const std::string& file);
  static std::unique_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  /// A 1 x 1 white texture.
  static Texture* White();

  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows bottom first, as GL wants them
  bool smooth = true;         // bilinear filtering
  bool repeat = false;        // wraps round past its edges (tiled materials) instead of stretching them

  /// GL name, uploading on first use (needs a current GL context). Sampled as stored: the interface
  /// blends in sRGB.
  unsigned Handle() const;
  /// GL name of the same pixels read as sRGB, so sampling returns linear values (filtered in linear
  /// space) for lighting without a per-pixel conversion; uploaded on first use.
  unsigned SrgbHandle() const;

 private:
  struct Upload {
    unsigned name = 0;
    unsigned generation = 0;
  };
  unsigned Ensure(Upload& upload, int internalFormat) const;

  mutable Upload stored_, srgb_;
};

}  // namespace engine
