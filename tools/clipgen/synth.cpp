/*
 * Builds sounds sample by sample and mixes them into a Buffer. Each instrument turns its start
 * time into a sample index, runs a loop over its own length and passes every value to Buffer::Add,
 * which sums, so sounds may overlap. Pitched sounds carry a running phase from sample to sample,
 * while the noisy ones draw from one shared generator, so the order of those calls changes their
 * samples. Nothing limits the sum while mixing, so Normalise belongs after the last sound.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>

#include "wav_file.hpp"

namespace clipgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kHighestHarmonicHz = 16000.0;

Noise& noise() {
  static Noise n;
  return n;
}

// Takes the lower of the two ramps where they overlap, then multiplies by the decay. With a
// release of 0.08 in a 0.25 s tone, t = 0.21 leaves 0.04 s and gives 0.5.
double Envelope(const Tone& tone, double t) {
  double level = 1.0;
  if (tone.attack > 0 && t < tone.attack) level = t / tone.attack;
  double untilEnd = tone.seconds - t;
  if (tone.release > 0 && untilEnd < tone.release) level = std::min(level, std::max(0.0, untilEnd / tone.release));
  if (tone.decay > 0) level *= std::exp(-t / tone.decay);
  return level;
}

double FrequencyAt(const Tone& tone, double t) {
  double hz = tone.glideTo > 0 ? tone.hz + (tone.glideTo - tone.hz) * (t / tone.seconds) : tone.hz;
  if (tone.vibratoDepth > 0) {
    double fadeIn = std::min(1.0, t / 0.15);  // a held note starts plain and then wavers
    hz *= std::pow(2.0, fadeIn * tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t) / 12.0);
  }
  return hz;
}

// Sum of harmonics at phase `phase` with sin(k x) from the Chebyshev recurrence (one sin/cos a sample).
double Harmonics(const Tone& tone, double phase, double hz, double brightness) {
  double s1 = std::sin(phase), c = std::cos(phase);
  double prev = 0.0, cur = s1, sum = 0.0, norm = 0.0;
  // Stopping below 16000 Hz keeps harmonics under half the sample rate, where they would fold back
  // as false pitches. At 4000 Hz only k = 1 to 3 sound.
  for (int k = 1; k <= tone.harmonics && k * hz < kHighestHarmonicHz; ++k) {
    double amp = std::pow(tone.rolloff, k - 1) / k;
    if (brightness > 0) amp *= std::exp(-(k - 1) / brightness);
    if (!tone.hollow || k % 2 == 1) {
      sum += amp * cur;
      norm += amp;
    }
    // sin((k+1)x) = 2 cos(x) sin(kx) - sin((k-1)x). This must also run for the even harmonics that
    // hollow skips, as each term needs the two before it.
    double next = 2.0 * c * cur - prev;
    prev = cur;
    cur = next;
  }
  // Dividing by the summed amplitudes keeps loudness steady as harmonics drop out. If even the
  // fundamental is too high, the result is silence.
  return norm > 0 ? sum / norm : 0.0;
}

}  // namespace

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Buffer::Buffer(double secs, bool wrapAround)
    : samples(static_cast<size_t>(std::lround(secs * kSampleRate)), 0.0f), wrap(wrapAround) {}

void Buffer::Add(long index, float value) {
  long n = static_cast<long>(samples.size());
  // C++ % keeps the sign of a negative index, hence the second step: with n = 100, -1 becomes 99.
  if (wrap) index = ((index % n) + n) % n;
  if (index >= 0 && index < n) samples[static_cast<size_t>(index)] += value;
}

void Buffer::Normalise(float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // A silent or empty buffer stays as it is, which avoids dividing by zero.
  if (loudest <= 0.0f) return;
  for (float& s : samples) s *= peak / loudest;
}

double Buffer::seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }

void AddTone(Buffer& out, double atSeconds, const Tone& tone) {
  long start = std::lround(atSeconds * kSampleRate);
  long count = std::lround(tone.seconds * kSampleRate);
  double phase = 0.0;
  for (long n = 0; n < count; ++n) {
    double t = static_cast<double>(n) / kSampleRate;
    double hz = FrequencyAt(tone, t);
    // Swings from 1 (dull) up to 6 and back; 0 tells Harmonics to leave the timbre alone.
    double brightness = tone.wahHz > 0 ? 1.0 + 5.0 * (0.5 - 0.5 * std::cos(kTwoPi * tone.wahHz * t)) : 0.0;
    out.Add(start + n, static_cast<float>(tone.gain * Envelope(tone, t) * Harmonics(tone, phase, hz, brightness)));
    // Summing the phase keeps the wave continuous while glide or vibrato changes hz; computing it
    // from hz * t would bend the pitch wrongly.
    phase = std::fmod(phase + kTwoPi * hz / kSampleRate, kTwoPi);
  }
}

void AddKick(Buffer& out, double atSeconds, float gain) {
  long start = std::lround(atSeconds * kSampleRate);
  double phase = 0.0;
  for (long n = 0; n < std::lround(0.35 * kSampleRate); ++n) {
    double t = static_cast<double>(n) / kSampleRate;
    double hz = 48.0 + 110.0 * std::exp(-t / 0.035);
    double level = std::exp(-t / 0.16) * std::min(1.0, t / 0.002);
    out.Add(start + n, static_cast<float>(gain * level * std::sin(phase)));
    phase += kTwoPi * hz / kSampleRate;
  }
}

void AddThump(Buffer& out, double atSeconds, float gain, double fromHz, double toHz, double decay) {
  long start = std::lround(atSeconds * kSampleRate);
  double phase = 0.0;
  // After six decay times the level is about 0.0025, so the cut is hardly heard.
  for (long n = 0; n < std::lround(decay * 6 * kSampleRate); ++n) {
    double t = static_cast<double>(n) / kSampleRate;
    double hz = toHz + (fromHz - toHz) * std::exp(-t / (decay * 0.5));
    double level = std::exp(-t / decay) * std::min(1.0, t / 0.001);
    out.Add(start + n, static_cast<float>(gain * level * std::sin(phase)));
    phase += kTwoPi * hz / kSampleRate;
  }
}

void AddNoiseSweep(Buffer& out, double atSeconds, double seconds, float gain, double fromHz, double toHz,
                   double peakAt) {
  long start = std::lround(atSeconds * kSampleRate);
  long count = std::lround(seconds * kSampleRate);
  double low = 0.0, band = 0.0;  // state-variable filter
  const double damping = 0.35;   // resonance: lower rings more
  for (long n = 0; n < count; ++n) {
    double u = static_cast<double>(n) / static_cast<double>(count);
    // Slides by equal ratios, so 200 to 3200 passes 800 halfway. Both ends must be above zero.
    double hz = fromHz * std::pow(toHz / fromHz, u);
    // The cap of 8820 Hz holds f near 1.18, since this filter turns unstable when f grows too
    // large.
    double f = 2.0 * std::sin(kTwoPi * 0.5 * std::min(hz, 0.2 * kSampleRate) / kSampleRate);
    double high = noise().Next() - low - damping * band;
    band += f * high;
    low += f * band;
    double swell = u < peakAt ? u / peakAt : (1.0 - u) / (1.0 - peakAt);
    out.Add(start + n, static_cast<float>(gain * band * swell));
  }
}

void AddSnare(Buffer& out, double atSeconds, float gain) {
  long start = std::lround(atSeconds * kSampleRate);
  float previous = 0.0f;
  for (long n = 0; n < std::lround(0.25 * kSampleRate); ++n) {
    double t = static_cast<double>(n) / kSampleRate;
    float white = noise().Next();
    float bright = white - 0.6f * previous;  // tilt the noise towards the highs
    previous = white;
    double body = 0.5 * std::sin(kTwoPi * 185.0 * t) * std::exp(-t / 0.05);
    double rattle = 0.4 * bright * std::exp(-t / 0.07);
    out.Add(start + n, static_cast<float>(gain * std::min(1.0, t / 0.001) * (body + rattle)));
  }
}

void AddHat(Buffer& out, double atSeconds, float gain, double length) {
  long start = std::lround(atSeconds * kSampleRate);
  float previous = 0.0f;
  for (long n = 0; n < std::lround(length * kSampleRate); ++n) {
    double t = static_cast<double>(n) / kSampleRate;
    float white = noise().Next();
    float high = 0.5f * (white - previous);  // a first difference keeps only the sizzle
    previous = white;
    // Fades to about 0.018 by the end, whatever the length.
    out.Add(start + n, static_cast<float>(gain * high * std::exp(-t / (length / 4))));
  }
}

float Noise::Next() {
  state_ = state_ * 1664525u + 1013904223u;
  // The top 24 bits fit a float exactly, giving -1 up to just below 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

}  // namespace clipgen
