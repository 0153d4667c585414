#pragma once
// A sound clip resource: "AudioClip/<name>" is a WAV or OGG file under the resource folder's
// AudioClip/ (the .wav is preferred when both exist). Decoded once, kept while cached.

#include <string>

#include "engine/scene/resources.hpp"

struct Mix_Chunk;

namespace engine {

class AudioClip : public Resource {
 public:
  AudioClip(Mix_Chunk* chunk, double lengthSeconds) : chunk_(chunk), length_(lengthSeconds) {}
  ~AudioClip() override;

  /// Seconds of sound.
  double length() const { return length_; }
  Mix_Chunk* chunk() const { return chunk_; }

  /// Decodes a file outside the resource folder (tools and tests); null when it cannot be read.
  static std::unique_ptr<AudioClip> FromFile(const std::string& file);

 private:
  Mix_Chunk* chunk_;
  double length_;
};

}  // namespace engine
