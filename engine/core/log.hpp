#pragma once
// The debug log: debug lines and error lines exactly as written, to standard error, to an optional
// file, and to any capture a test installs.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(std::string_view text);
  static void Error(std::string_view text);
  template <typename... A>
  static void DebugF(fmt::format_string<A...> f, A&&... a) { Debug(fmt::format(f, std::forward<A>(a)...)); }
  template <typename... A>
  static void ErrorF(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

  /// Also appends every line to this file (truncated on open). Returns false if it cannot be opened.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  /// Lines go to standard error unless silenced (tests silence it and read a capture instead).
  static void SetConsole(bool enabled);

  using Sink = std::function<void(const LogLine&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

/// Collects every line written while it lives. For tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  std::vector<std::string> Errors() const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int id_;
};

}  // namespace engine
