#pragma once
// Draws the world: for every enabled camera (lowest depth first) a shadow pass of the sun, the lit
// opaque meshes (hemisphere ambient, soft shadows, gamma-correct output), outlines, particles and 3D
// labels; then the overlays (interface canvas, developer overlay). Rigid bodies are drawn at the poses
// the installed InterpolationSource gives.

#include <memory>
#include <string>

#include "engine/render/interpolation.hpp"
#include "engine/scene/world.hpp"

namespace engine {

class Window;

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int uiVertices = 0;
};

struct RendererOptions {
  /// Square shadow map size in texels; small because the software rasteriser pays for every texel.
  int shadowMapSize = 1024;
  /// Share of the window's width and height the 3D scene is drawn at (0.5 to 1), scaled up smoothly;
  /// the interface and labels over the scene are always drawn at the window's size.
  float sceneScale = 1.0f;
  /// Let the scene's share follow the frame rate instead (RenderScale: down to half while frames take
  /// longer than 1/60 s).
  bool adaptiveResolution = false;
};

class Renderer : public WorldService {
 public:
  explicit Renderer(World& world);
  ~Renderer() override;

  bool Initialise(Window& window, std::string* error);
  bool initialised() const { return impl_ != nullptr; }
  /// Whether an initialised renderer draws `world`.
  static bool Draws(World& world);
  void Render();
  /// Writes the last rendered frame as a PNG; false when nothing was rendered or the file cannot be written.
  bool SaveScreenshot(const std::string& pngPath);
  /// The last rendered frame as RGBA8, rows top first (empty before the first frame).
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

  void SetInterpolationSource(InterpolationSource* source) { interpolation_ = source; }
  InterpolationSource* interpolationSource() const { return interpolation_; }
  RendererOptions options;
  const RenderStats& stats() const { return stats_; }
  /// The size in pixels the 3D scene was last drawn at.
  Vector2 sceneSize() const { return sceneSize_; }
  /// Whether the GL driver draws on the processor (where every pixel shaded costs).
  bool softwareDriver() const { return softwareDriver_; }
  /// The F1 overlay (null before Initialise), e.g. to show it in a screenshot.
  class DeveloperOverlay* developerOverlay();

  struct Impl;

 private:
  World& world_;
  Window* window_ = nullptr;
  InterpolationSource* interpolation_ = nullptr;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
  Vector2 sceneSize_{};
  bool softwareDriver_ = false;
};

}  // namespace engine
