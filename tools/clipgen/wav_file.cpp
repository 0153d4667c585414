/*
 * Encodes float samples as a mono WAV file, a 44-byte header followed by the data. Integers are
 * split into bytes by shifting, so the output is little-endian on any machine. The bytes go to a
 * ".part" file, which is renamed over the target at the end.
 */
#include "wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace clipgen {

namespace {

void Put16(std::ofstream& out, uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
  std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts all that follows this field: 36 more header bytes plus the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples) {
      auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
      Put16(out, static_cast<uint16_t>(v));
    }
    if (!out) return false;
  }
  std::error_code ec;
  // The block above has already closed the stream.
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace clipgen
