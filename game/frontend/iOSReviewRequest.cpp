/*
 * Registers the component type with no fields or methods exposed.
 */
#include "game/frontend/iOSReviewRequest.hpp"

REGISTER_COMPONENT(iOSReviewRequest) {}
