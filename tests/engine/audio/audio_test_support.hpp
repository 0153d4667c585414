/*
 * Gives a test its own asset root on disk for as long as one object lives. The constructor makes
 * the folder and points the engine's shared root at it, the writers fill it with sounds, and the
 * destructor restores the earlier root. Files should be written before they are loaded by name.
 */
#pragma once
// A throw-away asset folder holding sound files written by the test itself.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/resources.hpp"

class AudioAssets {
 public:
  AudioAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brawl-audio-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs a writable string.
    root_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(root_ / "resources/AudioClip");
    std::ofstream(root_ / "project.json") << "{}";
    // Read before SetRoot replaces it.
    previousRoot_ = engine::Assets::root();
    engine::Assets::SetRoot(root_.string());
    engine::Resources::Clear();
  }
  ~AudioAssets() {
    engine::Resources::Clear();
    engine::Assets::SetRoot(previousRoot_);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  AudioAssets(const AudioAssets&) = delete;
  AudioAssets& operator=(const AudioAssets&) = delete;

  /// A mono 16-bit tone of `seconds` at 22050 Hz, as resources/AudioClip/<name>.wav.
  void WriteTone(const std::string& name, double seconds) {
    const int rate = 22050;
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
    // A square wave of 50 samples a cycle, 441 Hz.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50 < 25) ? 3000 : -3000);
    std::ofstream out(File(name + ".wav"), std::ios::binary);
    // Writes the low byte first, as WAV requires.
    auto put = [&](uint32_t v, int bytes) {
      for (int b = 0; b < bytes; ++b) out.put(static_cast<char>((v >> (8 * b)) & 0xff));
    };
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    out << "RIFF";
    // For 0.25 s there are 11024 data bytes, so 11060 goes here.
    put(36 + data, 4);
    out << "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    out << "data";
    put(data, 4);
    out.write(reinterpret_cast<const char*>(samples.data()), data);
  }
  void WriteBytes(const std::string& fileName, const std::string& bytes) {
    std::ofstream(File(fileName), std::ios::binary) << bytes;
  }
  std::string File(const std::string& fileName) const { return (root_ / "resources/AudioClip" / fileName).string(); }

 private:
  std::filesystem::path root_;
  std::string previousRoot_;
};
