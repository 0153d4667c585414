/*
 * Holds the debug line source, the per-frame lines and the overlay factories in function-local
 * statics, which are built on first use and so can be filled during static initialisation.
 */
#include "engine/render/debug_draw.hpp"

#include "engine/render/render_overlay.hpp"

namespace engine {

namespace {
DebugDraw::LineSource& source() {
  static DebugDraw::LineSource s;
  return s;
}
}  // namespace

// Replaces any earlier source; an empty function removes it.
void DebugDraw::SetLineSource(LineSource s) { source() = std::move(s); }
const DebugDraw::LineSource& DebugDraw::lineSource() { return source(); }
void DebugDraw::Line(Vector3 from, Vector3 to, Color color) { frameLines().push_back({from, to, color}); }
std::vector<DebugLine>& DebugDraw::frameLines() {
  static std::vector<DebugLine> lines;
  return lines;
}

namespace {
std::vector<RenderOverlayFactory>& factories() {
  static std::vector<RenderOverlayFactory> f;
  return f;
}
}  // namespace

// Factories are kept in registration order.
void RegisterRenderOverlay(RenderOverlayFactory factory) { factories().push_back(std::move(factory)); }
const std::vector<RenderOverlayFactory>& RenderOverlayFactories() { return factories(); }

}  // namespace engine
