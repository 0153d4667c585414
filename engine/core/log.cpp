/*
 * Sends each line, under one mutex, to standard error, the open file and the registered sinks.
 * Debug and Error differ only in the level that sinks receive. LogCapture is such a sink, tied to
 * its object's lifetime.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  bool console = true;
  int nextId = 1;
  std::map<int, Log::Sink> sinks;
};
// Built on first use, so code running during static initialisation can already log.
LogState& state() {
  static LogState s;
  return s;
}

void Write(LogLevel level, std::string_view text) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.console) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file) {
    std::fwrite(text.data(), 1, text.size(), s.file);
    std::fputc('\n', s.file);
    // Flushed per line, so the last lines are not left in the buffer if the process crashes.
    std::fflush(s.file);
  }
  LogLine line{level, std::string(text)};
  // Sinks run with the mutex held, and it is not recursive: a sink must not log or add or remove
  // sinks.
  for (auto& [id, sink] : s.sinks) sink(line);
}
}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

bool Log::OpenFile(const std::string& path) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "w");
  return s.file != nullptr;
}
void Log::CloseFile() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}
void Log::SetConsole(bool enabled) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.console = enabled;
}
int Log::AddSink(Sink sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}
void Log::RemoveSink(int id) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

// The sink holds this object's address, so the destructor must remove it before lines_ goes away.
LogCapture::LogCapture() { id_ = Log::AddSink([this](const LogLine& l) { lines_.push_back(l); }); }
LogCapture::~LogCapture() { Log::RemoveSink(id_); }
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
// Counts matching lines, not occurrences: text found twice in one line adds 1.
int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}
std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.level == LogLevel::Error) out.push_back(l.text);
  return out;
}

}  // namespace engine
