/*
 * Answers questions about enclosing groups by climbing from an object to its root on each call,
 * skipping disabled groups.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/scene/game_object.hpp"

namespace engine {

// Each alpha is clamped before multiplying: groups of 0.5 and 2 give 0.5, and no group at all
// gives 1.
float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1.0f;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled()) a *= Mathf::Clamp01(g->alpha);
  return a;
}

// One enabled group that lets pointers through decides for the whole chain.
bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

bool CanvasGroup::Interactable(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

}  // namespace engine
