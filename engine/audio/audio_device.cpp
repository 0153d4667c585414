/*
 * Chooses between a real SDL mixer and a silent mode, and turns sound files into mixer chunks.
 * Open settles the mode on its first call and later calls return it. Decode first passes through
 * OpenDecoder, which in silent mode brings up a mixer on SDL's dummy output. Both routes start the
 * mixer through OpenMixer and share one DeviceState.
 */
#include "engine/audio/audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/log.hpp"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;

struct DeviceState {
  AudioDevice::Mode mode = AudioDevice::Mode::Closed;
  bool silentRequested = false;
  // The silent driver's mixer on SDL's dummy output, opened only when a clip must be decoded there.
  bool silentMixerTried = false;
  bool silentMixerOpen = false;
  int frequency = kFrequency;
  int channels = 2;
  Uint16 format = AUDIO_S16SYS;
};

// Never destroyed: clips cached in static storage free their chunks during exit, after which the
// device must still exist.
DeviceState& state() {
  static auto* s = new DeviceState;
  return *s;
}

bool DummyRequestedByEnvironment() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver && std::strcmp(driver, "dummy") == 0;
}

bool OpenMixer(const char* driverHint, std::string& error) {
  if (driverHint) SDL_SetHint(SDL_HINT_AUDIODRIVER, driverHint);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // A failure here gives the audio subsystem back, so a later attempt with another driver can
  // initialise it afresh.
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(AudioDevice::kChannels);
  auto& s = state();
  // The opened device can differ from what was requested, and Decode needs the real values for its
  // length arithmetic.
  Mix_QuerySpec(&s.frequency, &s.format, &s.channels);
  return true;
}

}  // namespace

void AudioDevice::RequestSilent(bool silent) { state().silentRequested = silent; }

AudioDevice::Mode AudioDevice::mode() { return state().mode; }

AudioDevice::Mode AudioDevice::Open() {
  auto& s = state();
  if (s.mode != Mode::Closed) return s.mode;
  std::string error;
  if (!s.silentRequested && !DummyRequestedByEnvironment() && OpenMixer(nullptr, error)) {
    s.mode = Mode::Mixer;
    Log::DebugF("audio: playing on \"{}\" at {} Hz", SDL_GetCurrentAudioDriver(), s.frequency);
    return s.mode;
  }
  // The error stays empty when silence was asked for, since OpenMixer was then not tried.
  if (!error.empty()) Log::DebugF("audio: no sound device ({}); using the silent driver", error);
  s.mode = Mode::Silent;
  return s.mode;
}

bool AudioDevice::OpenDecoder(std::string& error) {
  auto& s = state();
  if (Open() == Mode::Mixer) return true;
  if (!s.silentMixerTried) {
    // Set before the attempt, so a failure is logged once and not retried for each clip.
    s.silentMixerTried = true;
    std::string dummyError;
    s.silentMixerOpen = OpenMixer("dummy", dummyError);
    if (!s.silentMixerOpen) Log::ErrorF("audio: cannot open the silent driver: {}", dummyError);
  }
  if (!s.silentMixerOpen) error = "no mixer to decode with";
  return s.silentMixerOpen;
}

Mix_Chunk* AudioDevice::Decode(const std::string& file, double& lengthSeconds, std::string& error) {
  if (!OpenDecoder(error)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    error = Mix_GetError();
    return nullptr;
  }
  auto& s = state();
  // With 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz last one
  // second.
  int bytesPerFrame = SDL_AUDIO_BITSIZE(s.format) / 8 * s.channels;
  lengthSeconds = static_cast<double>(chunk->alen) / bytesPerFrame / s.frequency;
  return chunk;
}

void AudioDevice::Free(Mix_Chunk* chunk) {
  if (chunk) Mix_FreeChunk(chunk);
}

}  // namespace engine
