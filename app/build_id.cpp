#include "app/build_id.hpp"

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <vector>

#include "engine/core/text_file.hpp"

namespace fs = std::filesystem;

namespace brawl::app {

namespace {

struct Fnv {
  uint64_t hash = 1469598103934665603ull;
  void Add(const void* data, size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  }
  void Add(const std::string& s) {
    Add(s.data(), s.size());
    Add("\0", 1);
  }
  std::string Hex() const { return fmt::format("{:016x}", hash); }
};

/// The GNU build-id note of one loaded object, as hex; "" when it has none.
std::string NoteOf(const dl_phdr_info& info) {
  for (int i = 0; i < info.dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info.dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    auto* p = reinterpret_cast<const unsigned char*>(info.dlpi_addr + ph.p_vaddr);
    const unsigned char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
      const unsigned char* name = p + sizeof(ElfW(Nhdr));
      const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        std::string hex;
        for (unsigned k = 0; k < note->n_descsz; ++k) hex += fmt::format("{:02x}", desc[k]);
        return hex;
      }
      p = desc + ((note->n_descsz + 3) & ~3u);
    }
  }
  return "";
}

int CollectNote(dl_phdr_info* info, size_t, void* data) {
  auto& notes = *static_cast<std::vector<std::string>*>(data);
  std::string name = info->dlpi_name ? info->dlpi_name : "";
  // The program itself has an empty name; of the libraries only our own engine modules matter.
  bool ours = name.empty() || fs::path(name).filename().string().rfind("libbrawl_", 0) == 0;
  if (ours) notes.push_back(fs::path(name).filename().string() + "=" + NoteOf(*info));
  return 0;
}

}  // namespace

std::string BuildId() {
  static const std::string id = [] {
    std::vector<std::string> notes;
    dl_iterate_phdr(CollectNote, &notes);
    std::sort(notes.begin(), notes.end());
    Fnv f;
    for (auto& n : notes) f.Add(n);
    return f.Hex();
  }();
  return id;
}

std::string DataDigest(const std::string& assetsRoot) {
  std::vector<fs::path> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(assetsRoot, fs::directory_options::none, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && it->path().extension() == ".json") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  Fnv f;
  for (auto& file : files) {
    std::string text, problem;
    f.Add(file.lexically_relative(assetsRoot).string());
    if (engine::ReadTextFile(file.string(), text, problem)) f.Add(text);
  }
  return f.Hex();
}

}  // namespace brawl::app
