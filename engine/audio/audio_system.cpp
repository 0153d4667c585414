/*
 * Tracks a world's voices, each backed by a mixer channel or, in silent mode, by a start time and
 * a length. Play adds an entry, Playing decides whether it still sounds, and Stop or EndFrame
 * removes it. The channel owner table is shared across worlds and is checked before a channel is
 * trusted to belong to a voice.
 */
#include "engine/audio/audio_system.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {

namespace {

// Mixer channels are shared by every world in the process; a channel belongs to the voice that last
// started on it, so a voice whose channel was reused reads as finished.
std::array<AudioSystem::Voice, AudioDevice::kChannels>& channelOwners() {
  static std::array<AudioSystem::Voice, AudioDevice::kChannels> owners{};
  return owners;
}

// Numbers start at 1, leaving 0 for no voice, and are not reused, so a stale number cannot match a
// newer sound.
AudioSystem::Voice NextVoice() {
  static AudioSystem::Voice next = 0;
  return ++next;
}

// Adding 0.5 rounds to the nearest step: 0.7 * 128 + 0.5 = 90.1 becomes 90.
int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

AudioSystem::~AudioSystem() {
  while (!voices_.empty()) Stop(voices_.begin()->first);
}

bool AudioSystem::isSilent() const { return AudioDevice::isSilent(); }

AudioSystem::Voice AudioSystem::Play(const AudioClip& clip, bool loop, float volume) {
  VoiceState v{-1, Time::realtimeSinceStartup, clip.length(), loop, volume};
  Voice voice = NextVoice();
  if (!AudioDevice::isSilent()) {
    // The first -1 takes any free channel; a loop count of -1 repeats without end. An undecodable
    // clip or a full mixer gives -1, and no voice is stored.
    v.channel = clip.chunk() ? Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0) : -1;
    if (v.channel < 0 || v.channel >= AudioDevice::kChannels) {
      Log::ErrorF("audio: cannot play \"{}\": {}", clip.path, Mix_GetError());
      return 0;
    }
    channelOwners()[v.channel] = voice;
    ApplyVolume(v);
  }
  voices_.emplace(voice, v);
  return voice;
}

void AudioSystem::Stop(Voice voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  int channel = it->second.channel;
  // Without the owner check, stopping an old voice would cut off a newer sound that took over its
  // channel.
  if (channel >= 0 && channelOwners()[channel] == voice) {
    Mix_HaltChannel(channel);
    channelOwners()[channel] = 0;
  }
  voices_.erase(it);
}

bool AudioSystem::Playing(Voice voice, const VoiceState& v) const {
  if (v.channel >= 0) return channelOwners()[v.channel] == voice && Mix_Playing(v.channel);
  // A 2 second clip started at 10.0 still plays at 11.9 and is over at 12.0; a loop lasts until
  // stopped.
  return v.loop || Time::realtimeSinceStartup - v.start < v.length;
}

bool AudioSystem::IsPlaying(Voice voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Playing(voice, it->second);
}

void AudioSystem::ApplyVolume(const VoiceState& v) const {
  if (v.channel >= 0) Mix_Volume(v.channel, MixerVolume(v.volume * masterVolume_));
}

void AudioSystem::SetVolume(Voice voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  ApplyVolume(it->second);
}

void AudioSystem::SetMasterVolume(float volume) {
  // The voices keep their unscaled volumes, so raising the master again restores their levels.
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (auto& [voice, v] : voices_) ApplyVolume(v);
}

int AudioSystem::PlayingCount() const {
  int n = 0;
  for (auto& [voice, v] : voices_) n += Playing(voice, v) ? 1 : 0;
  return n;
}

void AudioSystem::EndFrame() {
  std::erase_if(voices_, [this](const auto& entry) { return !Playing(entry.first, entry.second); });
}

}  // namespace engine
