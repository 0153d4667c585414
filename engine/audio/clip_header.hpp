#pragma once
// A sound file's length read from its header alone, without decoding a sample: what a silent run needs
// to know of a clip it will never play. WAV (PCM and float, or any format with a sample count) and Ogg
// Vorbis. Where the header does not settle the length (an unknown layout, a damaged file) the answer
// is empty, and the caller decodes the file instead, which also names the fault.

#include <optional>
#include <string>

namespace engine {

/// Seconds of sound in `file`, or empty when its header does not say for certain.
std::optional<double> ClipLengthFromHeader(const std::string& file);

}  // namespace engine
