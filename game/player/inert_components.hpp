/*
 * Three component types that override no engine callback; only KolKontrol carries data, a single
 * reference to another game object.
 */
#pragma once
// Template markers without behaviour.

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

class YukariTut : public engine::Component {};
class BakisYonuSabitle : public engine::Component {};
class KolKontrol : public engine::Component {
 public:
  engine::Ref<engine::GameObject> otherHandin;
};
