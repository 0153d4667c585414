#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/device/device.hpp"

extern char** environ;

namespace engine {

namespace {

struct OpenerState {
  std::mutex mutex;
  std::string program = "xdg-open";
  std::optional<bool> headless;
};

OpenerState& opener() {
  static OpenerState s;
  return s;
}

bool HasDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(var); v && *v) return true;
  return false;
}

}  // namespace

// Only web addresses leave the game; anything else could make the opener run a local file.
const char* Device::WebUrlProblem(const std::string& url) {
  bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!web) return "only http and https URLs are opened";
  if (url.find("://") + 3 == url.size()) return "the URL names no host";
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
    headless = opener().headless.value_or(!HasDisplay());
  }
  if (headless) {
    Log::DebugF("device: open URL {} (no display: not opened)", url);
    return true;
  }
  // Spawned directly, the URL is one argument and nothing in it is interpreted.
  std::string urlArg = url;
  char* argv[] = {program.data(), urlArg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::ErrorF("device: cannot open {}: {} failed to start ({})", url, program, std::strerror(rc));
    return false;
  }
  Log::DebugF("device: open URL {}", url);
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reap it whenever it ends
  return true;
}

}  // namespace engine
