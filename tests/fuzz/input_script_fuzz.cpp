// The input-script parser on any bytes: an error names FILE:LINE and quotes little, or every event is
// ordered, finite and on the screen.

#include <cmath>
#include <cstdint>
#include <string>

#include "app/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = brawl::app::ParseInputScript(text, "fuzz.jsonl", error);
  if (!script) {
    if (error.rfind("fuzz.jsonl:", 0) != 0 || error.size() > 400) __builtin_trap();
    return 0;
  }
  double last = 0;
  for (auto& ev : script->events) {
    if (!std::isfinite(ev.t) || ev.t < last) __builtin_trap();
    last = ev.t;
    if (ev.position && (!(ev.position->x >= 0 && ev.position->x <= 1080) || !(ev.position->y >= 0 && ev.position->y <= 1920)))
      __builtin_trap();
  }
  return 0;
}
