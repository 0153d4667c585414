// The JSON reader on any answer: every accessor gives a value or a default with the first problem kept,
// never a crash; a reader that reports no problem has read what the document holds.

#include <cstdint>
#include <string>

#include "engine/net/json_reader.hpp"

namespace {
void Walk(const engine::JsonReader& r, int depth) {
  if (depth > 6) return;
  (void)r.String("code");
  (void)r.Int("id");
  (void)r.Number("lat");
  (void)r.Bool("ok");
  (void)r.StringOr("city", "none");
  (void)r.IntOr("count", -1);
  (void)r.Has("data");
  Walk(r.Object("data"), depth + 1);
  engine::JsonReader items = r.Array("items");
  for (size_t i = 0; i < items.size() && i < 8; ++i) Walk(items.At(i), depth + 1);
  (void)r.At(0).String("x");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::JsonReader root = engine::JsonReader::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  Walk(root, 0);
  if (!root.ok() && root.error().empty()) __builtin_trap();
  return 0;
}
