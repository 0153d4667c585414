/*
 * Hashes the GNU build-id notes of the running program and its loaded libbrawl_ libraries into one
 * 16-digit id. The loader calls CollectNote for each loaded object, NoteOf finds the note in that
 * object's mapped segments, and BuildId sorts and hashes the collected lines on its first call,
 * then keeps the result.
 */
#include "app/build_id.hpp"

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <vector>

#include "app/fnv_hash.hpp"

namespace fs = std::filesystem;

namespace brawl::app {

namespace {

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
      // Name and descriptor are padded to 4 bytes: a name of 5 bytes takes (5 + 3) & ~3 = 8.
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
  // Zero lets dl_iterate_phdr go on to the next object; any other value would end the walk.
  return 0;
}

}  // namespace

std::string BuildId() {
  static const std::string id = [] {
    std::vector<std::string> notes;
    dl_iterate_phdr(CollectNote, &notes);
    // Sorted so that the order of loading does not change the id.
    std::sort(notes.begin(), notes.end());
    FnvHash f;
    for (auto& n : notes) f.Add(n);
    return f.Hex();
  }();
  return id;
}

}  // namespace brawl::app
