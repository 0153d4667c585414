#pragma once
// The process's sound output, opened on first use. Either the SDL mixer on the system's device, or the
// silent driver: used when asked for (headless runs), when SDL_AUDIODRIVER is "dummy", or when no
// device can be opened. A clip's length is known either way, so game logic behaves the same: the
// silent driver reads it from the file's header and decodes only what is asked for (through a mixer on
// SDL's dummy output, opened the first time it is needed).

#include <string>

struct Mix_Chunk;

namespace engine {

class AudioDevice {
 public:
  enum class Mode { Closed, Mixer, Silent };

  /// Asks for the silent driver. Takes effect if the device has not opened yet.
  static void RequestSilent(bool silent = true);
  /// Opens the device if needed and says which driver is in use.
  static Mode Open();
  static Mode mode();
  static bool isSilent() { return Open() == Mode::Silent; }

  /// Decodes a WAV or OGG file into the output format. Null on failure, with `error` saying why.
  static Mix_Chunk* Decode(const std::string& file, double& lengthSeconds, std::string& error);
  static void Free(Mix_Chunk* chunk);

  /// Number of mixer channels, i.e. sounds that can play at once.
  static constexpr int kChannels = 32;

 private:
  /// A mixer to decode with: the device's own, or the silent driver's, opened on first use.
  static bool OpenDecoder(std::string& error);
};

}  // namespace engine
