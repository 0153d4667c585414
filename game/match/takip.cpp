/*
 * Registers the marker so its player reference is a field named by string.
 */
#include "game/match/takip.hpp"

#include "engine/scene/transform.hpp"
#include "engine/scene/type_registry.hpp"

REGISTER_COMPONENT(takip) { t.Field("player", &takip::player); }
