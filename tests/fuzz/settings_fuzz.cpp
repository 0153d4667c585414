// Saved settings with any keys and values: whatever is set, erased and committed reads back the same
// after the store is closed and opened again. The bytes are a list of operations:
//   op (1 byte) | key length (1) | key | value length (2, little-endian) | value
// op % 5: 0 set int, 1 set string, 2 delete key, 3 delete all, 4 commit.

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <variant>

#include "engine/core/log.hpp"
#include "engine/prefs/player_prefs.hpp"

namespace {
std::string StorePath() {
  static const std::string path = [] {
    // Memory-backed when the machine has it: the store syncs every commit.
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/brawl-fuzz-settings-" + std::to_string(getpid()) + ".db";
  }();
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::PlayerPrefs;
  if (!PlayerPrefs::Open(StorePath())) __builtin_trap();
  PlayerPrefs::DeleteAll();
  std::map<std::string, std::variant<int, std::string>> model;
  size_t at = 0;
  auto take = [&](size_t n) {
    std::string out(reinterpret_cast<const char*>(data) + at, std::min(n, size - at));
    at += out.size();
    return out;
  };
  while (at < size) {
    uint8_t op = data[at++] % 5;
    std::string key = at < size ? take(data[at++]) : "";
    size_t valueLength = 0;
    if (at + 1 < size) {
      valueLength = data[at] | (data[at + 1] << 8);
      at += 2;
    }
    std::string value = take(valueLength);
    switch (op) {
      case 0: {
        int n = 0;
        std::memcpy(&n, value.data(), std::min(value.size(), sizeof n));
        PlayerPrefs::SetInt(key, n);
        model[key] = n;
        break;
      }
      case 1:
        PlayerPrefs::SetString(key, value);
        model[key] = value;
        break;
      case 2:
        PlayerPrefs::DeleteKey(key);
        model.erase(key);
        break;
      case 3:
        PlayerPrefs::DeleteAll();
        model.clear();
        break;
      default:
        if (!PlayerPrefs::Commit()) __builtin_trap();
    }
  }
  if (!PlayerPrefs::Flush(1)) __builtin_trap();
  PlayerPrefs::Close();
  if (!PlayerPrefs::Open(StorePath())) __builtin_trap();
  auto all = PlayerPrefs::All();
  if (all.size() != model.size()) __builtin_trap();
  for (auto& e : all) {
    auto it = model.find(e.key);
    if (it == model.end()) __builtin_trap();
    if (e.isString ? std::get_if<std::string>(&it->second) == nullptr || std::get<std::string>(it->second) != e.stringValue
                   : std::get_if<int>(&it->second) == nullptr || std::get<int>(it->second) != e.intValue)
      __builtin_trap();
  }
  PlayerPrefs::Close();
  return 0;
}
