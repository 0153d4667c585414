#include "engine/device/url_launch.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine::detail {

bool CanShowPages() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(var); v && *v) return true;
  return false;
}

bool LaunchUrl(const std::string& program, const std::string& url, std::string& error) {
  // Spawned directly, the URL is one argument and nothing in it is interpreted.
  std::string programArg = program, urlArg = url;
  char* argv[] = {programArg.data(), urlArg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    error = program + " failed to start (" + std::strerror(rc) + ")";
    return false;
  }
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reap it whenever it ends
  return true;
}

}  // namespace engine::detail
