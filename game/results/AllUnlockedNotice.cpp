/*
 * Replaces the two texts once, at Start, and only when no locked outfit is left; otherwise the
 * scene keeps its own wording. Either text reference may be unset.
 */
#include "game/results/AllUnlockedNotice.hpp"

#include "engine/scene/type_registry.hpp"
#include "engine/ui/graphic.hpp"
#include "game/results/outfit_unlocks.hpp"

void AllUnlockedNotice::Start() {
  if (outfit_unlocks::NextLockedOutfit()) return;
  if (title) title->text = completeTitle;
  if (description) description->text = completeText;
}

REGISTER_COMPONENT(AllUnlockedNotice) {
  t.Field("title", &AllUnlockedNotice::title);
  t.Field("description", &AllUnlockedNotice::description);
  t.Field("completeTitle", &AllUnlockedNotice::completeTitle);
  t.Field("completeText", &AllUnlockedNotice::completeText);
}
