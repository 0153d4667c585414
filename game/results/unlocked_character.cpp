/*
 * Dresses the unlock stand once at start: the index of the next locked outfit picks both the child
 * figure to show and the stand's colour.
 */
#include "game/results/unlocked_character.hpp"

#include "engine/render/material.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/results/outfit_unlocks.hpp"
#include "game/results/outfits.hpp"

void unlocked_character::Start() {
  colors_ = outfit_palette::Colours();
  // Has to fill renk before renk[shown_] is read below.
  outfit_palette::FillColourList(renk);
  shown_ = outfit_unlocks::NextLockedOutfit().value_or(0);
  if (engine::Transform* figure = transform().GetChild(shown_)) ShowOutfitWithParts(&figure->gameObject(), true);
  if (suelo4) suelo4->color = renk[shown_];
}

REGISTER_COMPONENT(unlocked_character) {
  t.Field("renk", &unlocked_character::renk);
  t.Field("suelo4", &unlocked_character::suelo4);
}
