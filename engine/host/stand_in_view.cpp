/*
 * Shows nothing: both arguments are ignored and the call returns at once.
 */
#include "engine/host/stand_in_view.hpp"

namespace engine::detail {

void ShowStandIn(const std::string&, float) {}

}  // namespace engine::detail
