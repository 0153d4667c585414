#include "engine/audio/audio_clip.hpp"

#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"

namespace engine {

AudioClip::~AudioClip() { AudioDevice::Free(chunk_); }

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::string& file) {
  double seconds = 0.0;
  std::string error;
  Mix_Chunk* chunk = AudioDevice::Decode(file, seconds, error);
  if (!chunk) {
    Log::ErrorF("audio: cannot decode {}: {}", file, error);
    return nullptr;
  }
  return std::make_unique<AudioClip>(chunk, seconds);
}

namespace {

std::unique_ptr<Resource> LoadClipResource(const std::string& path) {
  std::string file = Resources::Locate(path, {".wav", ".ogg"});
  if (file.empty()) return nullptr;
  return AudioClip::FromFile(file);
}

[[maybe_unused]] const bool registered = [] {
  Resources::RegisterLoader(typeid(AudioClip), LoadClipResource);
  return true;
}();

}  // namespace

}  // namespace engine
