/*
 * Works out a sound file's duration from its container structure. ClipLengthFromHeader looks at
 * the first 12 bytes and hands the open stream to WavLength, which walks the chunks, or to
 * OggLength, which combines the sample rate from the first page with the sample position on the
 * last. Reads go through ReadAt with absolute offsets, so the helpers do not depend on where the
 * previous one left the stream. An empty result from a helper is passed straight up.
 */
#include "engine/audio/clip_header.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Builds a little-endian value of up to four bytes on any host, starting from the highest byte: 44
// AC 00 00 gives 0xAC44, which is 44100.
uint32_t Le(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

uint64_t Le64(const unsigned char* p) { return (uint64_t{Le(p + 4, 4)} << 32) | Le(p, 4); }

std::streamoff FileSize(std::ifstream& in) {
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0);
  return size;
}

bool ReadAt(std::ifstream& in, std::streamoff at, unsigned char* into, size_t bytes) {
  // An earlier short read leaves the stream in a failed state, in which the seek would do nothing.
  in.clear();
  in.seekg(at);
  in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(bytes));
  return in.gcount() == static_cast<std::streamsize>(bytes);
}

// --- WAV -------------------------------------------------------------------------------------------

constexpr uint16_t kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7, kExtensible = 0xFFFE;

struct WavFormat {
  uint16_t tag = 0;
  uint32_t rate = 0;
  uint16_t blockAlign = 0;
};

/// Formats whose every frame takes `blockAlign` bytes, so the data's size gives the frame count.
bool FixedFrameSize(uint16_t tag) { return tag == kPcm || tag == kFloat || tag == kALaw || tag == kMuLaw; }

std::optional<WavFormat> ReadFormat(std::ifstream& in, std::streamoff at, uint32_t size) {
  std::array<unsigned char, 26> f{};
  // A plain format chunk has 16 bytes; 26 are needed to reach the sub-format's first two bytes at
  // offset 24.
  if (size < 16 || !ReadAt(in, at, f.data(), size >= 26 ? 26 : 16)) return std::nullopt;
  WavFormat format{static_cast<uint16_t>(Le(&f[0], 2)), Le(&f[4], 4), static_cast<uint16_t>(Le(&f[12], 2))};
  // An extensible header names the real format in the first two bytes of its sub-format.
  if (format.tag == kExtensible) format.tag = size >= 26 ? static_cast<uint16_t>(Le(&f[24], 2)) : 0;
  // Both values are divisors in WavLength, so zero is refused here.
  if (format.rate == 0 || format.blockAlign == 0) return std::nullopt;
  return format;
}

std::optional<double> WavLength(std::ifstream& in, std::streamoff fileSize) {
  std::optional<WavFormat> format;
  std::optional<uint32_t> factFrames;
  unsigned char chunk[8];
  // The chunks begin after the 12 bytes of RIFF header, and each has an 8-byte header of its own.
  for (std::streamoff at = 12; at + 8 <= fileSize; ) {
    if (!ReadAt(in, at, chunk, 8)) return std::nullopt;
    uint32_t size = Le(chunk + 4, 4);
    std::streamoff body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      format = ReadFormat(in, body, size);
      if (!format) return std::nullopt;
    } else if (std::memcmp(chunk, "fact", 4) == 0 && size >= 4) {
      unsigned char frames[4];
      if (!ReadAt(in, body, frames, 4)) return std::nullopt;
      factFrames = Le(frames, 4);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Sample data ahead of any format chunk has no rate to divide by.
      if (!format) return std::nullopt;
      // A file cut short plays the whole frames it still holds.
      std::streamoff bytes = std::min<std::streamoff>(size, fileSize - body);
      // The integer division drops a partial frame: 10 bytes in frames of 4 count as 2 frames.
      if (FixedFrameSize(format->tag)) return static_cast<double>(bytes / format->blockAlign) / format->rate;
      if (factFrames) return static_cast<double>(*factFrames) / format->rate;
      return std::nullopt;
    }
    // Chunks are padded to an even size, the pad byte not being counted in the size: a body at 20
    // with size 5 puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

// --- Ogg Vorbis ------------------------------------------------------------------------------------

constexpr size_t kPageHeader = 27;

/// The sample rate from the identification header, which the first page holds alone.
std::optional<uint32_t> VorbisRate(std::ifstream& in) {
  // Byte 26 holds the number of entries in the segment table, so the table adds at most 255 bytes.
  unsigned char page[kPageHeader + 255];
  if (!ReadAt(in, 0, page, kPageHeader)) return std::nullopt;
  size_t segments = page[26];
  if (!ReadAt(in, kPageHeader, page + kPageHeader, segments)) return std::nullopt;
  unsigned char id[16];
  if (!ReadAt(in, static_cast<std::streamoff>(kPageHeader + segments), id, sizeof id)) return std::nullopt;
  if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return std::nullopt;
  // The rate follows the type byte, the 6 letters, a 4-byte version and one channel byte: 1 + 6 +
  // 4 + 1 = 12.
  uint32_t rate = Le(id + 12, 4);
  return rate ? std::optional<uint32_t>(rate) : std::nullopt;
}

/// The granule position (samples decoded so far) of the stream's last page.
std::optional<uint64_t> LastGranule(std::ifstream& in, std::streamoff fileSize, uint32_t serial) {
  // A page is at most 64 KiB, so the last one starts within that much of the end.
  std::streamoff tail = std::min<std::streamoff>(fileSize, 65536 + kPageHeader + 255);
  std::vector<unsigned char> end(static_cast<size_t>(tail));
  if (!ReadAt(in, fileSize - tail, end.data(), end.size())) return std::nullopt;
  // Searches backwards so that the first match is the last page. The start leaves room for a whole
  // header: in a 100-byte tail the first i is 73, and 73 + 27 = 100. OggLength has already read 27
  // bytes, so the subtraction cannot wrap.
  for (size_t i = end.size() - kPageHeader + 1; i-- > 0;) {
    const unsigned char* p = end.data() + i;
    // The version and serial tests pass over pages of other streams and make a chance "OggS"
    // inside packet data less likely to match.
    if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0 || Le(p + 14, 4) != serial) continue;
    uint64_t granule = Le64(p + 6);
    if (granule != ~uint64_t{0}) return granule;  // -1: no packet ends on this page
  }
  return std::nullopt;
}

std::optional<double> OggLength(std::ifstream& in, std::streamoff fileSize) {
  unsigned char first[kPageHeader];
  if (!ReadAt(in, 0, first, kPageHeader)) return std::nullopt;
  std::optional<uint32_t> rate = VorbisRate(in);
  if (!rate) return std::nullopt;
  std::optional<uint64_t> samples = LastGranule(in, fileSize, Le(first + 14, 4));
  if (!samples) return std::nullopt;
  // A final position of 88200 at 44100 Hz is 2 seconds.
  return static_cast<double>(*samples) / *rate;
}

}  // namespace

std::optional<double> ClipLengthFromHeader(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::streamoff size = FileSize(in);
  unsigned char magic[12];
  if (size < 12 || !ReadAt(in, 0, magic, sizeof magic)) return std::nullopt;
  if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) return WavLength(in, size);
  if (std::memcmp(magic, "OggS", 4) == 0) return OggLength(in, size);
  return std::nullopt;
}

}  // namespace engine
