#pragma once
// The developer overlay, toggled with F1: frame time, fixed steps per frame, time scale, object count,
// draw calls, and a switch for the physics debug lines (from DebugDraw's line source). Drawn with Dear
// ImGui over everything else.

#include <glm/glm.hpp>

#include "engine/render/renderer.hpp"

namespace engine {

class Window;

class DeveloperOverlay {
 public:
  DeveloperOverlay() = default;
  ~DeveloperOverlay();
  void Initialise(Window& window, World& world);
  bool visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  void BeginFrame();
  void DrawLines(const glm::mat4& viewProjection, unsigned vao, unsigned vbo, unsigned program);
  void Draw(World& world, const RenderStats& stats);

 private:
  void RenderDrawData();
  bool ready_ = false;
  bool visible_ = false;
  bool physicsLines_ = false;
  int listener_ = 0;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, fontTexture_ = 0;
  double lastTicks_ = 0, frameMs_ = 0, smoothedMs_ = 0, lastFixedTime_ = 0;
  int fixedSteps_ = 0;
  Window* window_ = nullptr;
  std::vector<float> lineData_;
};

}  // namespace engine
