#include "engine/render/renderer.hpp"

#include "engine/render/gl.hpp"
#include "engine/render/window.hpp"

namespace engine {

struct Renderer::Impl {};

Renderer::Renderer(World& world) : world_(world) {}
Renderer::~Renderer() = default;

bool Renderer::Initialise(Window& window, std::string* error) {
  window_ = &window;
  (void)error;
  impl_ = std::make_unique<Impl>();
  return true;
}

void Renderer::Render() {
  if (!impl_) return;
  glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool Renderer::ReadPixels(std::vector<uint8_t>&, int&, int&) { return false; }
bool Renderer::SaveScreenshot(const std::string&) { return false; }

}  // namespace engine
