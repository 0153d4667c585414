#pragma once
// The few instruments the clips are made of. Every instrument adds into a buffer at a start sample;
// with `wrap` set, sound that runs past the end continues at the start, which is what makes a loop
// seamless.

#include <cstdint>
#include <vector>

namespace clipgen {

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(int midi);

struct Buffer {
  std::vector<float> samples;
  bool wrap = false;
  explicit Buffer(double seconds, bool wrapAround = false);
  void Add(long index, float value);
  /// Scales so the loudest sample reaches `peak`.
  void Normalise(float peak);
  double seconds() const;
};

/// Band-limited tone from harmonics: amplitude of harmonic k is rolloff^(k-1) / k (a soft saw), odd
/// harmonics only when `hollow` (a soft square). `brightness` curve: none for a steady timbre.
struct Tone {
  double hz = 440.0;
  double seconds = 0.25;
  float gain = 0.3f;
  double attack = 0.01, release = 0.08;  // linear ramps at either end
  double decay = 0.0;                    // > 0: exponential fade, seconds to fall by 1/e
  int harmonics = 8;
  double rolloff = 0.6;
  bool hollow = false;
  double vibratoHz = 0.0, vibratoDepth = 0.0;  // depth in semitones
  double glideTo = 0.0;                        // > 0: slide linearly to this frequency
  double wahHz = 0.0;                          // > 0: timbre opens and closes this many times a second
};
void AddTone(Buffer& out, double atSeconds, const Tone& tone);

void AddKick(Buffer& out, double atSeconds, float gain);
/// A short body blow: a sine falling from `fromHz` to `toHz`, gone in about `decay` seconds.
void AddThump(Buffer& out, double atSeconds, float gain, double fromHz, double toHz, double decay);
/// Noise through a resonant band whose centre slides from `fromHz` to `toHz`, swelling to its loudest
/// at `peakAt` (a fraction of its length) and fading out: a whoosh.
void AddNoiseSweep(Buffer& out, double atSeconds, double seconds, float gain, double fromHz, double toHz,
                   double peakAt = 0.5);
void AddSnare(Buffer& out, double atSeconds, float gain);
void AddHat(Buffer& out, double atSeconds, float gain, double length = 0.05);

/// Deterministic noise in -1..1, so every run writes the same files.
class Noise {
 public:
  float Next();

 private:
  uint32_t state_ = 0x12345678u;
};

}  // namespace clipgen
