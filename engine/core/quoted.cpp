/*
 * Builds a quoted, escaped and length-limited copy of text for messages; the limit counts input
 * bytes, before escaping lengthens them.
 */
#include "engine/core/quoted.hpp"

#include <fmt/format.h>

namespace engine {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::string Quoted(std::string_view text, size_t maxBytes) {
  size_t keep = text.size();
  if (keep > maxBytes) {
    // text[keep] is the first byte dropped: if a two-byte character starts at 79, a limit of 80
    // backs up to 79.
    keep = maxBytes;
    while (keep > 0 && IsContinuation(static_cast<unsigned char>(text[keep]))) --keep;
  }
  std::string out = "\"";
  for (size_t i = 0; i < keep; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) out += fmt::format("\\x{:02X}", c);
    else if (c == '"' || c == '\\') out += std::string("\\") + static_cast<char>(c);
    else out += static_cast<char>(c);
  }
  out += "\"";
  if (keep < text.size()) out += fmt::format("… ({} bytes)", text.size());
  return out;
}

}  // namespace engine
