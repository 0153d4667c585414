/*
 * Writes a run's input to a replay file while it happens, and manages the folder of such files.
 * Start opens the file, writes the header and hooks into the input feed; then, frame by frame,
 * BeginInput opens a fresh frame, the hook adds input calls to it, and EndFrame writes it out.
 * NewPath and Prune share the file name pattern, so Prune finds what NewPath named.
 */
#include "app/replay_recorder.hpp"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "engine/core/log.hpp"

namespace fs = std::filesystem;

namespace brawl::app {

namespace {
constexpr const char* kPrefix = "replay-";
constexpr const char* kExtension = ".replay";
constexpr long kFlushEveryFrames = 120;  // a crash loses at most two seconds of the recording
}  // namespace

ReplayRecorder::~ReplayRecorder() {
  // The hook holds `this`, so it is removed before the object goes away.
  engine::Input::SetFeedTap(nullptr);
  if (!out_.is_open()) return;
  out_.flush();
  if (!out_) engine::Log::ErrorF("replay: writing {} failed", path_);
}

bool ReplayRecorder::Start(const std::string& path, const ReplayHeader& header) {
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  // A failure here is not reported on its own; opening the file then fails and logs it.
  if (!parent.empty()) fs::create_directories(parent, ec);
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    engine::Log::ErrorF("replay: cannot write {}; this run is not recorded", path);
    return false;
  }
  path_ = path;
  out_ << ReplayHeaderLine(header) << "\n";
  engine::Input::SetFeedTap([this](const engine::InputFeed& feed) {
    // Input that arrives outside BeginInput and EndFrame is not recorded.
    if (capturing_) frame_.input.push_back(feed);
    return true;
  });
  return true;
}

void ReplayRecorder::BeginInput(double dt) {
  frame_ = ReplayFrame{dt, {}, {}};
  capturing_ = true;
}

void ReplayRecorder::EndFrame() {
  capturing_ = false;
  if (!out_.is_open()) return;
  out_ << ReplayFrameLine(frame_) << "\n";
  if (++frames_ % kFlushEveryFrames == 0) out_.flush();
}

std::string ReplayRecorder::NewPath(const std::string& folder) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = (fs::path(folder) / (std::string(kPrefix) + stamp)).string();
  std::string name = base + kExtension;
  std::error_code ec;
  // A second run within the same second gets "-2" before the extension, a third "-3".
  for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n) + kExtension;
  return name;
}

void ReplayRecorder::Prune(const std::string& folder, size_t keep) {
  std::vector<std::pair<fs::file_time_type, fs::path>> replays;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(kPrefix, 0) != 0 || it->path().extension() != kExtension) continue;
    std::error_code timeError;
    replays.push_back({it->last_write_time(timeError), it->path()});
  }
  if (replays.size() <= keep) return;
  std::sort(replays.begin(), replays.end());
  // Sorted oldest first, so with 12 replays and `keep` at 10, entries 0 and 1 are removed.
  for (size_t i = 0; i + keep < replays.size(); ++i) fs::remove(replays[i].second, ec);
}

}  // namespace brawl::app
