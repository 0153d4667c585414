#pragma once
// Runs the brawl executable for end-to-end tests and collects what it printed.

#include <filesystem>
#include <string>
#include <vector>

namespace brawl::testing {

struct RunResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error (the debug log goes here)
};

/// The executable under test: $BRAWL_BINARY when set (to run these tests against another build),
/// else the one this build made.
std::string BrawlBinary();

/// Runs BrawlBinary() with the arguments (no shell involved), in `workDir` when given.
RunResult RunBrawl(const std::vector<std::string>& args, const std::string& workDir = "");
/// The same under a wrapper program found on PATH (`xvfb-run -a`, say), which gets the executable
/// and the arguments after its own.
RunResult RunBrawlUnder(const std::vector<std::string>& wrapper, const std::vector<std::string>& args,
                        const std::string& workDir = "");

/// A fresh folder under the system temp folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  /// Writes `text` to a file in the folder and returns its path.
  std::string Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::string& path);

}  // namespace brawl::testing
