#pragma once
// The game's stock sounds, synthesised.

#include "synth.hpp"

namespace clipgen {

/// A cheerful tune of 16 bars at 128 beats a minute (30 s), melody, bass, pad and drums; its end
/// runs into its start, so it loops without a seam.
Buffer MakeBackgroundTune();
/// A short soft pop for button presses.
Buffer MakeButtonClick();
/// A rising fanfare for a win.
Buffer MakeWinFanfare();
/// A falling "wah-wah-wah-waaah" for a defeat.
Buffer MakeFailWah();
/// The match's action sounds (match_effects.cpp).
Buffer MakeGrab();
Buffer MakeThrow();
Buffer MakeHit();
Buffer MakeFall();
Buffer MakeEliminated();

}  // namespace clipgen
