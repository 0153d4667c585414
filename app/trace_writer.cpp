/*
 * Writes a CSV trace: Open puts the header together from the source's columns, and WriteFrame asks
 * the source for fresh rows each frame, writing nothing until Open has succeeded.
 */
#include "app/trace_writer.hpp"

#include <fmt/format.h>

namespace brawl::app {

bool TraceWriter::Open(const std::string& path, TraceSource source) {
  out_.open(path, std::ios::trunc);
  if (!out_) return false;
  source_ = std::move(source);
  out_ << "frame,time,scene";
  for (auto& c : source_.columns) out_ << "," << c;
  out_ << "\n";
  return true;
}

void TraceWriter::WriteFrame(long frame, double time, const std::string& scene) {
  if (!out_.is_open() || !source_.rows) return;
  for (auto& row : source_.rows()) {
    out_ << frame << "," << fmt::format("{:.4f}", time) << "," << scene;
    // Cells go out unquoted, so their text must hold no comma.
    for (auto& cell : row) out_ << "," << cell;
    out_ << "\n";
  }
}

}  // namespace brawl::app
