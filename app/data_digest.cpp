/*
 * Hashes the relative paths and texts of the .json files found under the assets folder.
 */
#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/build_id.hpp"
#include "app/fnv_hash.hpp"
#include "engine/core/text_file.hpp"

namespace fs = std::filesystem;

namespace brawl::app {

std::string DataDigest(const std::string& assetsRoot) {
  std::vector<fs::path> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(assetsRoot, fs::directory_options::none, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory iteration has no fixed order; without the sort equal data could give different
  // digests.
  std::sort(files.begin(), files.end());
  FnvHash f;
  for (auto& file : files) {
    std::string text, problem;
    // Relative to the root, so moving the whole folder keeps the digest while renaming a file in
    // it changes it.
    f.Add(file.lexically_relative(assetsRoot).string());
    if (engine::ReadTextFile(file.string(), text, problem)) f.Add(text);
  }
  return f.Hex();
}

}  // namespace brawl::app
