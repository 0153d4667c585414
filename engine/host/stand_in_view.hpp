#pragma once
// Where the desktop host's stand-in shows a call that the real host would answer after a while (an
// advertisement playing, say): nowhere on the desktop, where the log line says it; in the browser a
// card drawn over the game in the page until the answer comes.

#include <string>

namespace engine::detail {

void ShowStandIn(const std::string& call, float seconds);

}  // namespace engine::detail
