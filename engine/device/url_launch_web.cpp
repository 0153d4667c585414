#include <emscripten.h>

#include "engine/device/url_launch.hpp"

namespace engine::detail {

namespace {
// A new tab that cannot reach back into the game's page. Browsers allow it while a touch or click is
// being handled, which is when the game's buttons call it; otherwise they block it.
EM_JS(int, brawl_open_tab, (const char* url), {
  const tab = window.open(UTF8ToString(url), "_blank");
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});
}  // namespace

bool CanShowPages() { return true; }

bool LaunchUrl(const std::string&, const std::string& url, std::string& error) {
  if (brawl_open_tab(url.c_str())) return true;
  error = "the browser blocked the new tab";
  return false;
}

}  // namespace engine::detail
