// Components the fighter template carries that have no behaviour of their own: a hand-pose marker,
// a facing marker and an arm link.
#include "game/player/inert_components.hpp"

#include "engine/scene/type_registry.hpp"

REGISTER_COMPONENT(YukariTut) {}
REGISTER_COMPONENT(BakisYonuSabitle) {}
REGISTER_COMPONENT(KolKontrol) { t.Field("otherHandin", &KolKontrol::otherHandin); }
