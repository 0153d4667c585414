#pragma once
// FNV-1a, 64 bits: the build id and the data digest of replays.

#include <cstdint>
#include <fmt/format.h>
#include <string>

namespace brawl::app {

struct FnvHash {
  uint64_t hash = 1469598103934665603ull;
  void Add(const void* data, size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  }
  /// A string and a terminator, so that ("ab", "c") and ("a", "bc") differ.
  void Add(const std::string& s) {
    Add(s.data(), s.size());
    Add("\0", 1);
  }
  std::string Hex() const { return fmt::format("{:016x}", hash); }
};

}  // namespace brawl::app
