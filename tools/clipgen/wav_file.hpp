#pragma once
// 16-bit PCM mono WAV output.

#include <string>
#include <vector>

namespace clipgen {

constexpr int kSampleRate = 44100;

/// Writes `samples` (-1..1, clamped) to `path` through a temporary file, so a reader never sees half
/// a file. False on failure.
bool WriteWav(const std::string& path, const std::vector<float>& samples);

}  // namespace clipgen
