/*
 * Works out prop breaking, release pushes, lift springs and the wall cling from its arguments
 * alone, leaving the caller to apply the results.
 */
#include "game/grab/grab_rules.hpp"

namespace grab_rules {

bool Shatters(float relativeSpeed, float toughness) { return relativeSpeed > toughness * 20; }

ReleasePush ReleasePushFor(bool heldDown, bool prop, int throwerScore) {
  if (prop) return {true, false, 5, 2.5f, heldDown ? "Firlatildi" : ""};
  if (!heldDown) return {false, true, 1, 1, "oooooppppp"};
  if (throwerScore <= 0) return {false, true, 7, 2, "Firlatildi"};
  // A score of 3 gives s = 4, so 20 forward and 8 up.
  float s = static_cast<float>(throwerScore + 1);
  return {false, true, 5 * s, 2 * s, "Firlatildi"};
}

float GrownSpring(float current, float workingBase) { return current + workingBase * 0.025f; }

ClingOutcome StepPlayerCling(ClingState& state, int needed) {
  if (state.climb > 0) state.climb -= 0.01f;
  ClingOutcome outcome = ClingOutcome::Hang;
  if (state.climb >= static_cast<float>(needed) && state.pending) {
    state.pending = false;
    state.frames = 0;
    outcome = ClingOutcome::Fling;
  }
  if (state.frames < 500) state.frames += 1;
  // A fling above has already cleared pending, so one frame cannot both fling and drop.
  if (state.frames >= 500 && state.pending) {
    state.pending = false;
    state.frames = 0;
    outcome = ClingOutcome::Drop;
  }
  return outcome;
}

}  // namespace grab_rules
