/*
 * Builds the button pop, the win fanfare and the falling defeat sound. Each function sizes a
 * Buffer in seconds, adds tones at offsets within it and normalises last, once every layer is in.
 * Brass gives the fanfare and the defeat sound a shared timbre, and its callers override release,
 * vibrato, glide or wah on the returned Tone.
 */
#include "clips.hpp"

namespace clipgen {

Buffer MakeButtonClick() {
  Buffer out(0.09);
  Tone pop;
  pop.hz = 1400;
  pop.glideTo = 650;
  pop.seconds = 0.08;
  pop.gain = 0.8f;
  pop.attack = 0.0015;
  pop.release = 0.015;
  pop.decay = 0.02;
  pop.harmonics = 3;
  pop.rolloff = 0.3;
  AddTone(out, 0.0, pop);
  AddHat(out, 0.0, 0.25f, 0.012);
  out.Normalise(0.7f);
  return out;
}

namespace {

Tone Brass(int midi, double seconds, float gain) {
  Tone t;
  t.hz = NoteHz(midi);
  t.seconds = seconds;
  t.gain = gain;
  t.attack = 0.025;
  t.release = 0.12;
  t.harmonics = 12;
  t.rolloff = 0.78;
  return t;
}

}  // namespace

Buffer MakeWinFanfare() {
  // Long enough for the longest parts: the top note ends at 0.44 + 1.25 = 1.69 s and the chord at
  // 1.66 s.
  Buffer out(1.75);
  const int run[] = {67, 72, 76, 79};
  // Notes of 0.16 s start every 0.11 s, so they overlap; the top note at 0.44 s keeps the same
  // step.
  for (int i = 0; i < 4; ++i) AddTone(out, i * 0.11, Brass(run[i], 0.16, 0.3f));
  Tone top = Brass(84, 1.25, 0.32f);
  top.vibratoHz = 6.0;
  top.vibratoDepth = 0.2;
  top.release = 0.5;
  AddTone(out, 0.44, top);
  for (int midi : {60, 64, 67, 72}) {
    Tone chord = Brass(midi, 1.2, 0.12f);
    chord.release = 0.55;
    AddTone(out, 0.46, chord);
  }
  const int sparkle[] = {96, 100, 103, 108};
  for (int i = 0; i < 4; ++i) {
    Tone bell;
    bell.hz = NoteHz(sparkle[i]);
    bell.seconds = 0.5;
    bell.gain = 0.08f;
    bell.attack = 0.002;
    bell.decay = 0.12;
    bell.harmonics = 2;
    bell.rolloff = 0.2;
    AddTone(out, 0.5 + i * 0.07, bell);
  }
  out.Normalise(0.75f);
  return out;
}

Buffer MakeFailWah() {
  Buffer out(2.0);
  const int steps[] = {64, 63, 62};
  for (int i = 0; i < 3; ++i) {
    Tone wah = Brass(steps[i], 0.34, 0.35f);
    wah.wahHz = 1.0 / 0.34;  // the timbre opens and closes once a note
    wah.release = 0.06;
    // Each 0.34 s note leaves a 0.02 s gap; the last note takes the next step, 3 * 0.36 = 1.08 s,
    // and ends at 1.98 s.
    AddTone(out, i * 0.36, wah);
  }
  Tone last = Brass(61, 0.9, 0.38f);
  last.glideTo = NoteHz(57);
  last.wahHz = 5.0;
  last.release = 0.45;
  AddTone(out, 1.08, last);
  out.Normalise(0.5f);  // a dense, buzzy sound: a lower peak keeps it as loud as the others
  return out;
}

}  // namespace clipgen
