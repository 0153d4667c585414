// The match's action sounds: a grab, a throw, a hit, a fall off the edge and an elimination. Short and
// dry, so several can overlap over the music without muddying it.
#include "clips.hpp"

namespace clipgen {

Buffer MakeGrab() {
  Buffer out(0.3);
  AddThump(out, 0.0, 0.7f, 180, 80, 0.05);
  AddNoiseSweep(out, 0.0, 0.12, 0.5f, 2600, 900, 0.2);  // cloth caught
  Tone blip;
  blip.hz = 520;
  blip.glideTo = 880;
  blip.seconds = 0.09;
  blip.gain = 0.25f;
  blip.attack = 0.004;
  blip.release = 0.04;
  blip.harmonics = 3;
  blip.rolloff = 0.35;
  AddTone(out, 0.05, blip);
  out.Normalise(0.7f);
  return out;
}

Buffer MakeThrow() {
  Buffer out(0.6);
  AddNoiseSweep(out, 0.0, 0.55, 0.9f, 350, 2800, 0.6);
  AddNoiseSweep(out, 0.05, 0.45, 0.4f, 250, 1200, 0.5);  // the body's lower rush under the whistle of air
  out.Normalise(0.75f);
  return out;
}

Buffer MakeHit() {
  Buffer out(0.25);
  AddThump(out, 0.0, 0.9f, 170, 55, 0.06);
  AddThump(out, 0.0, 0.3f, 420, 260, 0.02);  // the slap on top of the blow
  AddHat(out, 0.0, 0.35f, 0.03);
  out.Normalise(0.75f);
  return out;
}

Buffer MakeFall() {
  Buffer out(1.2);
  Tone whistle;
  whistle.hz = 1500;
  whistle.glideTo = 300;
  whistle.seconds = 1.15;
  whistle.gain = 0.4f;
  whistle.attack = 0.05;
  whistle.release = 0.35;
  whistle.harmonics = 2;
  whistle.rolloff = 0.25;
  whistle.vibratoHz = 7;
  whistle.vibratoDepth = 0.15;
  AddTone(out, 0.0, whistle);
  AddNoiseSweep(out, 0.0, 1.1, 0.15f, 1800, 500, 0.3);
  out.Normalise(0.45f);  // a steady tone: a lower peak keeps it as loud as the others
  return out;
}

Buffer MakeEliminated() {
  Buffer out(0.9);
  AddThump(out, 0.0, 0.9f, 120, 45, 0.12);
  const int notes[] = {88, 81};  // E6 then A5: a falling "ding-dong"
  for (int i = 0; i < 2; ++i) {
    Tone bell;
    bell.hz = NoteHz(notes[i]);
    bell.seconds = 0.6;
    bell.gain = 0.3f;
    bell.attack = 0.002;
    bell.decay = 0.18;
    bell.release = 0.1;
    bell.harmonics = 3;
    bell.rolloff = 0.3;
    AddTone(out, 0.04 + i * 0.16, bell);
  }
  out.Normalise(0.7f);
  return out;
}

}  // namespace clipgen
