/*
 * Turns the interface's drawing order into sprite batch geometry. For each element a context of
 * window rectangle, scale, alpha and tint is prepared once and handed to its enabled graphics. An
 * overlay registered during static initialization gives the renderer the same path.
 */
#include "engine/ui/canvas_renderer.hpp"

#include "engine/render/render_overlay.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

void BuildCanvases(World& world, SpriteBatch& batch, Vector2 screenSize) {
  Vector2 saved = Screen::size();
  // Canvas scaling reads the global Screen size, so the requested size stands in for it until the
  // end of the function.
  Screen::SetSize(screenSize);
  EventSystem* events = world.findService<EventSystem>();
  std::vector<GameObject*> order;
  if (events) {
    order = events->ElementsInDrawOrder();
  } else {
    // findService does not create a service, so drawing without one leaves the world's services as
    // they were.
    EventSystem temporary(world);
    order = temporary.ElementsInDrawOrder();
  }
  float scale = Canvas::ScaleFactor();
  for (GameObject* obj : order) {
    UiDrawContext ctx;
    // Filled at the first enabled graphic, so objects without one skip the walk up their parents
    // for alpha.
    bool contextReady = false;
    for (auto& c : obj->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled()) continue;
      if (!contextReady) {
        UiRect r = obj->GetComponent<RectTransform>()->canvasRect();
        ctx.rect = {r.min * scale, r.max * scale};
        ctx.scale = scale;
        ctx.alpha = CanvasGroup::EffectiveAlpha(*obj);
        if (auto* s = obj->GetComponent<Selectable>()) ctx.tint = s->CurrentTint();
        contextReady = true;
      }
      // Alpha is shared by the whole object, so zero hides its remaining graphics too.
      if (ctx.alpha <= 0.0f) break;
      g->Populate(batch, ctx);
    }
  }
  Screen::SetSize(saved);
}

namespace {
class CanvasOverlay : public RenderOverlay {
 public:
  explicit CanvasOverlay(World& world) : world_(world) {}
  int order() const override { return 100; }
  void Build(SpriteBatch& batch, Vector2 screenSize) override { BuildCanvases(world_, batch, screenSize); }

 private:
  World& world_;
};

[[maybe_unused]] const bool registered = [] {
  RegisterRenderOverlay([](World& w) { return std::make_unique<CanvasOverlay>(w); });
  return true;
}();
}  // namespace

}  // namespace engine
