// The replay reader on any bytes: an error names FILE:LINE, or what it read writes back the same.

#include <cstdint>
#include <string>

#include "app/replay_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto replay = brawl::app::ParseReplay(text, "fuzz.replay", error);
  if (!replay) {
    if (error.rfind("fuzz.replay", 0) != 0) __builtin_trap();
    return 0;
  }
  std::string again = brawl::app::ReplayHeaderLine(replay->header) + "\n";
  for (auto& f : replay->frames) again += brawl::app::ReplayFrameLine(f) + "\n";
  auto reread = brawl::app::ParseReplay(again, "again", error);
  if (!reread || reread->frames.size() != replay->frames.size() || reread->header.seed != replay->header.seed)
    __builtin_trap();
  return 0;
}
