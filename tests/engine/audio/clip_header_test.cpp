/*
 * Builds WAV and Ogg Vorbis files byte by byte, writes each to disk and checks the length in
 * seconds that ClipLengthFromHeader gives for it. Small helpers nest to make the bytes: integers
 * go into chunks or pages, and those go into a whole file. A case expects either a number of
 * seconds or nullopt, the answer for a file whose header does not settle the length.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "audio_test_support.hpp"
#include "engine/audio/clip_header.hpp"

using namespace engine;

namespace {

// Writes the low `bytes` bytes of v, lowest first: Le(88200, 4) gives 88 58 01 00 in hex. At most
// 8 bytes may be asked for, since a shift by 64 bits is undefined.
std::string Le(uint64_t v, int bytes) {
  std::string s;
  for (int b = 0; b < bytes; ++b) s.push_back(static_cast<char>((v >> (8 * b)) & 0xff));
  return s;
}

// The size field counts the body without its pad byte: a body of "abc" has size 3 but takes up 12
// bytes, with the 8-byte header and one zero.
std::string Chunk(const std::string& id, const std::string& body) {
  std::string s = id + Le(body.size(), 4) + body;
  if (body.size() % 2) s.push_back('\0');
  return s;
}

// An align of 0 means whole frames of plain samples: 2 channels of 16 bits make 4 bytes. The
// compressed cases have to pass their block size, because 1 channel of 4 bits would come out as 4
// / 8 = 0.
std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t align = 0) {
  if (align == 0) align = static_cast<uint16_t>(channels * bits / 8);
  return Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) + Le(bits, 2);
}

// The real format sits in the first two bytes of the 16-byte subformat, while the outer tag only
// says "extensible". The extension size 22 is 2 + 4 + 16, for the bits, the channel mask and the
// subformat. The last 14 bytes are filler, so the expected length rests on the leading two.
std::string ExtensibleFmt(uint16_t subFormat, uint16_t channels, uint32_t rate, uint16_t bits) {
  return Fmt(0xFFFE, channels, rate, bits) + Le(22, 2) + Le(bits, 2) + Le(3, 4) + Le(subFormat, 2) +
         std::string(14, '\x10');
}

// The RIFF size counts the four letters "WAVE" and the chunks, but not the 8 bytes before them.
std::string Wave(const std::string& chunks) { return "RIFF" + Le(4 + chunks.size(), 4) + "WAVE" + chunks; }

std::string Silence(size_t bytes) { return std::string(bytes, '\0'); }

/// One Ogg page holding `body` as one packet, with the given granule position and stream serial.
std::string OggPage(const std::string& body, uint64_t granule, uint32_t serial, uint8_t flags) {
  // Sequence number and checksum stay zero, so the expected lengths hold only for a reader that
  // does not verify them.
  std::string page = "OggS" + std::string(1, '\0') + std::string(1, static_cast<char>(flags)) + Le(granule, 8) +
                     Le(serial, 4) + Le(0, 4) + Le(0, 4);
  std::string lacing;
  size_t left = body.size();
  // A packet is cut into segments of 255 bytes, and one below 255 ends it: 3000 bytes become
  // eleven times 255 and a 195. A body that is a multiple of 255 needs the closing 0. The segment
  // count has one byte, so a body must stay below 65025 bytes.
  for (; left >= 255; left -= 255) lacing.push_back('\xff');
  lacing.push_back(static_cast<char>(left));
  return page + std::string(1, static_cast<char>(lacing.size())) + lacing + body;
}

// The 30-byte Vorbis identification packet: type and name, version, two channels, the rate, three
// bitrates left at zero, block sizes and the framing bit.
std::string VorbisId(uint32_t rate) {
  return std::string(1, '\x01') + "vorbis" + Le(0, 4) + std::string(1, '\x02') + Le(rate, 4) + std::string(12, '\0') +
         std::string(1, '\xb8') + std::string(1, '\x01');
}

TEST(ClipLengthFromHeader, ReadsWavAndOggLengthsAndLeavesTheUnsureToDecoding) {
  AudioAssets assets;
  std::string data88200 = Chunk("data", Silence(88200));
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<double> seconds;
  };
  // PCM lengths are data bytes / frame size / rate, so 88200 / 2 / 44100 is 1 s. Cut-short data
  // counts whole frames only: 4411 / 4 gives 1102. The compressed case divides its fact count,
  // 11025 / 22050. Ogg takes the last usable granule position, 72000 / 48000 = 1.5; pages of
  // another serial are passed over, and so is a granule of all ones, which marks a page where no
  // packet ends.
  Case cases[] = {
      {"mono 16-bit 44.1 kHz", Wave(Chunk("fmt ", Fmt(1, 1, 44100, 16)) + data88200), 1.0},
      {"stereo 16-bit 22.05 kHz", Wave(Chunk("fmt ", Fmt(1, 2, 22050, 16)) + data88200), 1.0},
      {"8-bit mono 8 kHz", Wave(Chunk("fmt ", Fmt(1, 1, 8000, 8)) + Chunk("data", Silence(4000))), 0.5},
      {"32-bit float stereo", Wave(Chunk("fmt ", Fmt(3, 2, 44100, 32)) + data88200), 0.25},
      {"extensible PCM", Wave(Chunk("fmt ", ExtensibleFmt(1, 2, 44100, 16)) + data88200), 0.5},
      {"odd chunks before the data are skipped with their pad byte",
       Wave(Chunk("fmt ", Fmt(1, 1, 44100, 16)) + Chunk("LIST", "abc") + data88200), 1.0},
      {"data cut short plays the whole frames left",
       Wave(Chunk("fmt ", Fmt(1, 2, 44100, 16))).append("data" + Le(88200, 4) + Silence(4411)), 1102.0 / 44100},
      {"a compressed format with its sample count",
       Wave(Chunk("fmt ", Fmt(2, 1, 22050, 4, 256)) + Chunk("fact", Le(11025, 4)) + data88200), 0.5},
      {"a compressed format without one", Wave(Chunk("fmt ", Fmt(2, 1, 22050, 4, 256)) + data88200), std::nullopt},
      {"data before its format", Wave(data88200 + Chunk("fmt ", Fmt(1, 1, 44100, 16))), std::nullopt},
      {"no data", Wave(Chunk("fmt ", Fmt(1, 1, 44100, 16))), std::nullopt},
      {"zero sample rate", Wave(Chunk("fmt ", Fmt(1, 1, 0, 16)) + data88200), std::nullopt},
      {"format chunk too short", Wave(Chunk("fmt ", Silence(8)) + data88200), std::nullopt},
      {"not a wave", "RIFF this is not a wave file", std::nullopt},
      {"empty", "", std::nullopt},
      {"ogg vorbis at 48 kHz",
       OggPage(VorbisId(48000), 0, 7, 2) + OggPage(Silence(3000), 48000, 7, 0) + OggPage(Silence(500), 72000, 7, 4),
       1.5},
      {"ogg whose last pages belong to another stream",
       OggPage(VorbisId(44100), 0, 7, 2) + OggPage(Silence(900), 44100, 7, 4) + OggPage(Silence(90), 999999, 8, 4),
       1.0},
      {"ogg whose last page ends no packet",
       OggPage(VorbisId(44100), 0, 7, 2) + OggPage(Silence(900), 22050, 7, 0) + OggPage(Silence(90), ~uint64_t{0}, 7, 4),
       0.5},
      {"ogg that is not vorbis", OggPage("OpusHead" + Silence(11), 0, 7, 2) + OggPage(Silence(90), 48000, 7, 4),
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    assets.WriteBytes("case.bin", c.bytes);
    std::optional<double> seconds = ClipLengthFromHeader(assets.File("case.bin"));
    // Has to be fatal: with only one side set, the comparison below would read an empty optional.
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
    if (seconds) {
      EXPECT_DOUBLE_EQ(*seconds, *c.seconds);
    }
  }
  // A file that cannot be opened gives nullopt too, not an exception.
  EXPECT_FALSE(ClipLengthFromHeader(assets.File("no such file.wav")));
}

}  // namespace
