#pragma once
// The per-frame trace: a CSV with one row per frame per fighter. The first columns are fixed:
// frame,time,scene,number,... ; the game supplies everything after "scene".

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace brawl::app {

struct TraceSource {
  /// Column names after frame,time,scene.
  std::vector<std::string> columns;
  /// One vector of cell texts per row for the current frame.
  std::function<std::vector<std::vector<std::string>>()> rows;
};

class TraceWriter {
 public:
  bool Open(const std::string& path, TraceSource source);
  void WriteFrame(long frame, double time, const std::string& scene);
  bool isOpen() const { return out_.is_open(); }

 private:
  std::ofstream out_;
  TraceSource source_;
};

}  // namespace brawl::app
