/*
 * Checks a URL and passes it to the platform's launcher, or only logs it when running headless.
 * OpenURL validates first, then copies the settings that SetUrlOpener and SetHeadless store out of
 * one mutex-guarded state, so the launch itself runs without the lock.
 */
#include <mutex>

#include "engine/core/log.hpp"
#include "engine/device/device.hpp"
#include "engine/device/url_launch.hpp"

namespace engine {

namespace {

struct OpenerState {
  std::mutex mutex;
  std::string program = "xdg-open";
  // Empty means SetHeadless was not called; OpenURL then goes by CanShowPages.
  std::optional<bool> headless;
};

OpenerState& opener() {
  static OpenerState s;
  return s;
}

}  // namespace

// Only web addresses leave the game; anything else could make the opener run a local file.
const char* Device::WebUrlProblem(const std::string& url) {
  bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!web) return "only http and https URLs are opened";
  if (url.find("://") + 3 == url.size()) return "the URL names no host";
  // Unsigned, because UTF-8 bytes above 0x7f could otherwise be negative and count as control
  // characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "the URL holds spaces or control characters";
  return nullptr;
}

void Device::SetUrlOpener(const std::string& program) {
  std::lock_guard lock(opener().mutex);
  opener().program = program;
}

void Device::SetHeadless(bool headless) {
  std::lock_guard lock(opener().mutex);
  opener().headless = headless;
}

bool Device::OpenURL(const std::string& url) {
  if (const char* why = WebUrlProblem(url)) {
    Log::ErrorF("device: not opening \"{}\": {}", url, why);
    return false;
  }
  std::string program;
  bool headless;
  {
    std::lock_guard lock(opener().mutex);
    program = opener().program;
    headless = opener().headless.value_or(!detail::CanShowPages());
  }
  if (headless) {
    Log::DebugF("device: open URL {} (no display: not opened)", url);
    return true;
  }
  std::string error;
  if (!detail::LaunchUrl(program, url, error)) {
    Log::ErrorF("device: cannot open {}: {}", url, error);
    return false;
  }
  Log::DebugF("device: open URL {}", url);
  return true;
}

}  // namespace engine
