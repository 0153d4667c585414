/*
 * Hands the call's text and its length in seconds to the page's showStandIn function; a page that
 * defines none shows nothing.
 */
#include <emscripten.h>

#include "engine/host/stand_in_view.hpp"

namespace engine::detail {

namespace {
EM_JS(void, brawl_page_stand_in, (const char* call, double seconds), {
  if (Module.showStandIn) Module.showStandIn(UTF8ToString(call), seconds);
});
}  // namespace

void ShowStandIn(const std::string& call, float seconds) { brawl_page_stand_in(call.c_str(), seconds); }

}  // namespace engine::detail
