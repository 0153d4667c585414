#pragma once
// The number rules of grabbing and throwing, apart from the scene so they can be checked alone.

#include <string_view>

namespace grab_rules {

/// A prop breaks on a contact faster than 20 x its toughness.
bool Shatters(float relativeSpeed, float toughness);

/// How the release pushes the body a hand let go of.
struct ReleasePush {
  bool impulseByMass = false;  // a prop: impulses scaled by its mass; otherwise velocity changes
  bool zeroVelocities = false;  // thrower and thrown stop first
  float forward = 0, up = 0;
  std::string_view logLine;     // empty: nothing logged
};
/// `heldDown`: the held fighter is still down; `prop`: the body is a throwable prop.
ReleasePush ReleasePushFor(bool heldDown, bool prop, int throwerScore);

/// One lift pass: the spring grows by 2.5 % of the template's working value, on top of what it has.
float GrownSpring(float current, float workingBase);

/// The clinging player's state, advanced by one frame.
struct ClingState {
  float climb = 0;    // taps gathered, decaying
  float frames = 0;   // frames spent clinging
  bool pending = true;  // the fling or the drop of this cling is still to come
};
enum class ClingOutcome { Hang, Fling, Drop };
ClingOutcome StepPlayerCling(ClingState& state, int needed);

}  // namespace grab_rules
