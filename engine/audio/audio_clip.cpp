#include "engine/audio/audio_clip.hpp"

#include "engine/audio/audio_device.hpp"
#include "engine/audio/clip_header.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {

Mix_Chunk* DecodeOrSay(const std::string& file, double& seconds) {
  std::string error;
  Mix_Chunk* chunk = AudioDevice::Decode(file, seconds, error);
  if (!chunk) Log::ErrorF("audio: cannot decode {}: {}", file, error);
  return chunk;
}

}  // namespace

AudioClip::~AudioClip() { AudioDevice::Free(chunk_); }

Mix_Chunk* AudioClip::chunk() const {
  if (!chunk_ && !file_.empty()) {
    double seconds = 0.0;
    chunk_ = DecodeOrSay(file_, seconds);
    file_.clear();
  }
  return chunk_;
}

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::string& file) {
  // Nothing is heard on the silent driver, so a clip there costs no more than its header; a header
  // that does not settle the length is decoded after all, which also names a damaged file.
  if (AudioDevice::isSilent())
    if (std::optional<double> seconds = ClipLengthFromHeader(file)) return std::make_unique<AudioClip>(file, *seconds);
  double seconds = 0.0;
  Mix_Chunk* chunk = DecodeOrSay(file, seconds);
  if (!chunk) return nullptr;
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
