/*
 * Starts the executable under test as a child process, waits for it to end and returns its exit
 * code and both output streams. RunBrawl is RunBrawlUnder with an empty wrapper. The streams go to
 * files in a TempDir that lives as long as the call, and they are read only after waitpid, when
 * the child has finished.
 */
#include "support/run_brawl.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace brawl::testing {


std::string BrawlBinary() {
  const char* other = std::getenv("BRAWL_BINARY");
  // A variable that is set but empty counts as unset.
  return other && *other ? other : BRAWL_BINARY;
}

RunResult RunBrawl(const std::vector<std::string>& args, const std::string& workDir) {
  return RunBrawlUnder({}, args, workDir);
}

RunResult RunBrawlUnder(const std::vector<std::string>& wrapper, const std::vector<std::string>& args,
                        const std::string& workDir) {
  RunResult result;
  TempDir capture;
  std::string outPath = capture.File("out"), errPath = capture.File("err");
  std::vector<std::string> argvStore = wrapper;
  argvStore.push_back(BrawlBinary());
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers refer into argvStore's strings, so argvStore must stay unchanged until the
  // spawn.
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, argvStore[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // exitCode stays -1 here, a value no finished child can give.
  if (rc != 0) {
    result.err = "cannot start " + argvStore[0];
    return result;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal reports 128 plus the signal number, as shells do: signal 11 gives
  // 139.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id keeps test processes running side by side apart, the counter the folders within
  // one process.
  path_ = std::filesystem::temp_directory_path() /
          ("brawl-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload does not throw on a failed removal, which would end the program from a
  // destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& text) const {
  std::string p = File(name);
  std::filesystem::create_directories(std::filesystem::path(p).parent_path());
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace brawl::testing
