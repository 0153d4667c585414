/*
 * Builds the looping background tune bar by bar from synthesised tones and drum hits. The bar
 * index picks both the chord and the melody row, and each layer function turns bar and beat into
 * seconds and adds its notes to the one Buffer passed along. Levels are relative between layers,
 * so normalising comes once, after the last bar.
 */
#include <array>
#include <vector>

#include "clips.hpp"

namespace clipgen {

namespace {

// One beat lasts 0.46875 s, so a bar of four takes 1.875 s and the sixteen bars 30 s.
constexpr double kBeat = 60.0 / 128.0;
constexpr int kBars = 16;
constexpr double kBar = 4 * kBeat;

struct Note {
  double beat;    // within the bar
  double length;  // in beats
  int midi;
};

// Roots for the bass (octave 3) and three pad notes per bar: C G Am F | C G F G | Am F C G | F G C G.
struct Chord {
  int bassRoot;
  std::array<int, 3> pad;
};
const Chord kC{48, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {57, 60, 64}}, kF{41, {57, 60, 65}};
// Indexed by bar alongside Melody(), so a change to kBars needs a matching row in both.
const std::array<Chord, kBars> kChords = {kC, kG, kAm, kF, kC, kG, kF, kG, kAm, kF, kC, kG, kF, kG, kC, kG};

// One row per bar. The notes of a row follow each other without rests and their lengths add up to
// four beats.
const std::vector<std::vector<Note>>& Melody() {
  static const std::vector<std::vector<Note>> bars = {
      {{0, .5, 72}, {.5, .5, 76}, {1, .5, 79}, {1.5, .5, 76}, {2, 1, 81}, {3, 1, 79}},
      {{0, .5, 74}, {.5, .5, 79}, {1, .5, 83}, {1.5, .5, 81}, {2, 1.5, 79}, {3.5, .5, 74}},
      {{0, .5, 76}, {.5, .5, 81}, {1, .5, 84}, {1.5, .5, 83}, {2, 1, 81}, {3, .5, 79}, {3.5, .5, 76}},
      {{0, 1, 77}, {1, .5, 76}, {1.5, .5, 74}, {2, 2, 72}},
      {{0, .5, 72}, {.5, .5, 76}, {1, .5, 79}, {1.5, .5, 76}, {2, 1, 81}, {3, 1, 79}},
      {{0, .5, 74}, {.5, .5, 79}, {1, .5, 83}, {1.5, .5, 81}, {2, 1.5, 79}, {3.5, .5, 74}},
      {{0, .5, 77}, {.5, .5, 81}, {1, .5, 84}, {1.5, .5, 81}, {2, 1, 77}, {3, 1, 81}},
      {{0, 1.5, 79}, {1.5, .5, 77}, {2, .5, 76}, {2.5, .5, 74}, {3, 1, 71}},
      {{0, .5, 81}, {.5, .5, 84}, {1, .5, 81}, {1.5, .5, 79}, {2, .5, 76}, {2.5, .5, 79}, {3, 1, 81}},
      {{0, .5, 77}, {.5, .5, 81}, {1, .5, 77}, {1.5, .5, 76}, {2, 1, 74}, {3, 1, 72}},
      {{0, .5, 76}, {.5, .5, 79}, {1, .5, 84}, {1.5, .5, 79}, {2, .5, 76}, {2.5, .5, 79}, {3, 1, 84}},
      {{0, 1, 83}, {1, .5, 81}, {1.5, .5, 79}, {2, 2, 74}},
      {{0, .5, 72}, {.5, .5, 77}, {1, .5, 81}, {1.5, .5, 84}, {2, 1, 81}, {3, 1, 77}},
      {{0, .5, 74}, {.5, .5, 79}, {1, .5, 83}, {1.5, .5, 86}, {2, 1, 83}, {3, 1, 79}},
      {{0, 1, 84}, {1, .5, 79}, {1.5, .5, 76}, {2, 2, 72}},
      {{0, .5, 71}, {.5, .5, 74}, {1, .5, 79}, {1.5, .5, 74}, {2, .5, 71}, {2.5, .5, 74}, {3, 1, 67}},
  };
  return bars;
}

void AddLead(Buffer& out, double at, const Note& n, float gain) {
  Tone lead;
  lead.hz = NoteHz(n.midi);
  // The note gets 92% of its written length, which leaves a small gap before the next: half a beat
  // is 0.234 s, of which 0.216 s is used.
  lead.seconds = n.length * kBeat * 0.92;
  lead.gain = gain;
  lead.attack = 0.012;
  lead.release = 0.07;
  lead.harmonics = 9;
  lead.rolloff = 0.55;
  lead.hollow = true;
  lead.vibratoHz = 5.5;
  // Only notes of a beat or longer get vibrato; the half-beat ones stay plain.
  lead.vibratoDepth = n.length >= 1 ? 0.18 : 0.0;
  AddTone(out, at, lead);
}

void AddMelody(Buffer& out, int bar) {
  for (const Note& n : Melody()[bar]) {
    double at = bar * kBar + n.beat * kBeat;
    AddLead(out, at, n, 0.20f);
    AddLead(out, at + 0.75 * kBeat, n, 0.06f);  // a dotted-eighth echo
  }
}

void AddBass(Buffer& out, int bar) {
  // Semitones above the bar's root, one per half beat: root, octave (12) and one fifth (7). Over a
  // root of 48, slot 6 plays 55.
  static const std::array<int, 8> pattern = {0, 0, 12, 0, 0, 12, 7, 12};
  for (int slot = 0; slot < 8; ++slot) {
    Tone pluck;
    pluck.hz = NoteHz(kChords[bar].bassRoot + pattern[slot]);
    pluck.seconds = 0.5 * kBeat * 0.95;
    // Even slots fall on the beat and are plucked harder than the ones between.
    pluck.gain = slot % 2 ? 0.2f : 0.26f;
    pluck.attack = 0.004;
    pluck.release = 0.04;
    pluck.decay = 0.18;
    pluck.harmonics = 10;
    pluck.rolloff = 0.7;
    AddTone(out, bar * kBar + slot * 0.5 * kBeat, pluck);
  }
}

void AddPad(Buffer& out, int bar) {
  for (int midi : kChords[bar].pad) {
    Tone pad;
    pad.hz = NoteHz(midi);
    pad.seconds = kBar + 0.1;  // overlaps the next bar a little so chords join
    pad.gain = 0.045f;
    pad.attack = 0.08;
    pad.release = 0.2;
    pad.harmonics = 5;
    pad.rolloff = 0.3;
    pad.hollow = true;
    AddTone(out, bar * kBar, pad);
  }
}

void AddSparkle(Buffer& out, int bar) {
  const auto& pad = kChords[bar].pad;
  // Odd slots only, so the bells sound halfway between beats.
  for (int slot = 1; slot < 8; slot += 2) {
    Tone bell;
    // slot / 2 runs 0, 1, 2, 3 and the remainder wraps the last back to the first pad note, two
    // octaves up: a C bar plays 84, 88, 91, 84.
    bell.hz = NoteHz(pad[(slot / 2) % 3] + 24);
    bell.seconds = 0.3;
    bell.gain = 0.05f;
    bell.attack = 0.002;
    bell.decay = 0.09;
    bell.harmonics = 2;
    bell.rolloff = 0.2;
    AddTone(out, bar * kBar + slot * 0.5 * kBeat, bell);
  }
}

void AddDrums(Buffer& out, int bar) {
  double start = bar * kBar;
  for (int beat = 0; beat < 4; ++beat) {
    double at = start + beat * kBeat;
    // Kick on the first and third beats, snare on the second and fourth, with the louder hat
    // between beats.
    if (beat % 2 == 0) AddKick(out, at, 0.55f);
    if (beat % 2 == 1) AddSnare(out, at, 0.22f);
    AddHat(out, at, 0.05f);
    AddHat(out, at + 0.5 * kBeat, 0.09f);
  }
  // Every second bar gets an extra, softer kick halfway between its third and fourth beats.
  if (bar % 2 == 1) AddKick(out, start + 2.5 * kBeat, 0.4f);
  // The three hits follow the regular snare of the last beat at beats 3.25, 3.5 and 3.75, growing
  // through gains 0.16, 0.20 and 0.24.
  if (bar == kBars - 1)  // a small fill that hands over to the top of the loop
    for (int i = 1; i < 4; ++i) AddSnare(out, start + (3 + i * 0.25) * kBeat, 0.12f + 0.04f * i);
}

}  // namespace

Buffer MakeBackgroundTune() {
  // The last bar's closing note has its echo at beat 3.75 and is a beat long, so it runs past the
  // end; wrapping carries such tails into the start.
  Buffer out(kBars * kBar, /*wrapAround=*/true);
  for (int bar = 0; bar < kBars; ++bar) {
    AddPad(out, bar);
    AddBass(out, bar);
    AddMelody(out, bar);
    AddDrums(out, bar);
    // The bells join for the second half only, bars 8 to 15.
    if (bar >= 8) AddSparkle(out, bar);
  }
  out.Normalise(0.8f);
  return out;
}

}  // namespace clipgen
