#pragma once
// A sound clip resource: "AudioClip/<name>" is a WAV or OGG file under the resource folder's
// AudioClip/ (the .wav is preferred when both exist). With sound it is decoded once when loaded; on
// the silent driver only its header is read, for its length, and the samples are decoded the first
// time something asks for them (nothing in a silent run does).

#include <string>

#include "engine/scene/resources.hpp"

struct Mix_Chunk;

namespace engine {

class AudioClip : public Resource {
 public:
  /// A decoded clip.
  AudioClip(Mix_Chunk* chunk, double lengthSeconds) : chunk_(chunk), length_(lengthSeconds) {}
  /// A clip known by its header only: `file` is decoded on the first call of chunk().
  AudioClip(std::string file, double lengthSeconds) : file_(std::move(file)), length_(lengthSeconds) {}
  ~AudioClip() override;

  /// Seconds of sound.
  double length() const { return length_; }
  /// The decoded samples in the output format; null when the file cannot be decoded (an error line
  /// names it once).
  Mix_Chunk* chunk() const;
  bool decoded() const { return chunk_ != nullptr; }

  /// Loads a file outside the resource folder (tools and tests); null when it cannot be read.
  static std::unique_ptr<AudioClip> FromFile(const std::string& file);

 private:
  mutable Mix_Chunk* chunk_ = nullptr;
  // Left to decode: the file, until it has been decoded or found undecodable.
  mutable std::string file_;
  double length_;
};

}  // namespace engine
