#include "game/frontend/ConstantHighlighting.hpp"

#include "engine/render/outline.hpp"
#include "engine/scene/game_object.hpp"

void ConstantHighlighting::Start() {
  // The controller's own start-up: find its effect, or make one.
  auto* outline = GetComponent<engine::Outline>();
  if (!outline) outline = gameObject().AddComponent<engine::Outline>();
  outline_ = engine::Ref<engine::Outline>(outline);
  outline->color = color;
  outline->SetEnabled(true);
}

REGISTER_COMPONENT(ConstantHighlighting) { t.Field("color", &ConstantHighlighting::color); }
