#pragma once
// Reads a whole text file that came from outside (a scene, a script, a replay): refuses a directory, a
// file that cannot be read and one larger than `maxBytes`, with the reason in `error`. Never throws.

#include <string>

namespace engine {

bool ReadTextFile(const std::string& path, std::string& text, std::string& error, size_t maxBytes = 64u << 20);

}  // namespace engine
