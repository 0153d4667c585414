/*
 * Loads a regular file into a string in one read, checking type and size on the open handle before
 * allocating. Every failure closes whatever was opened and sets the error; the text counts only
 * when the result is true.
 */
#include "engine/core/text_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace engine {

bool ReadTextFile(const std::string& path, std::string& text, std::string& error, size_t maxBytes) {
  text.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = std::string("cannot be opened (") + std::strerror(errno) + ")";
    return false;
  }
  // Zeroed so that a failed fstat reads as "is not a regular file" below.
  struct stat info {};
  if (fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(f);
    error = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    std::fclose(f);
    error = "is larger than " + std::to_string(maxBytes >> 20) + " MB";
    return false;
  }
  text.resize(static_cast<size_t>(info.st_size));
  size_t got = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), f);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed || got != text.size()) {
    error = "cannot be read";
    return false;
  }
  return true;
}

}  // namespace engine
