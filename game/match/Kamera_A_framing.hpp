#pragma once
// Where the match camera stands to frame a shot, for a camera whose rotation is already chosen: the
// chase shot (the player low on the screen, its nearest opponents in view), the overview and the win
// shot (the winner's whole body between the end panel's card and its button). Pure geometry, so every
// shot can be checked without a scene. Screen heights are fractions of the screen from its bottom;
// sideways positions run from -1 (left edge) to 1 (right edge).

#include <vector>

#include "engine/core/math.hpp"

namespace camera_framing {

/// The camera a shot is framed for: its rotation, vertical field of view (degrees) and aspect.
struct View {
  engine::Quaternion rotation;
  float fieldOfView = 34.0f;
  float aspect = 9.0f / 16.0f;
};

/// Where a point lands on the screen of a camera at `from`: x in -1..1, height in 0..1, and whether it
/// is in front of the camera at all.
struct ScreenPoint {
  float x = 0, height = 0;
  bool inFront = false;
};
ScreenPoint Project(const View& view, engine::Vector3 from, engine::Vector3 point);

/// The camera position that puts `point` at screen position (x, height), `distance` away from it.
engine::Vector3 PlaceFor(const View& view, engine::Vector3 point, float x, float height, float distance);

struct ChaseSettings {
  float playerHeight = 0.25f;      // where the player's pelvis sits on the screen
  float playerAcross = 0.0f;       // and across it, where the opponents leave it there
  float nearDistance = 16.0f;      // closest the camera comes to the player
  float farDistance = 28.0f;       // farthest it backs off to fit opponents in
  float sideLimit = 0.8f;          // opponents stay inside -sideLimit..sideLimit across
  float lowest = 0.14f, highest = 0.74f;  // and between these heights
  float bodyHeight = 0.85f;        // a fighter's head above its pelvis, also kept in view
};

/// The chase shot: the player's pelvis at `playerHeight` and `playerAcross`, as close as `nearDistance`
/// allows, backing off and moving the player sideways (at most a third of the way to either edge) until
/// every point of `framed` is in view. Points come nearest first; when they cannot all be framed the last ones are
/// given up one by one, down to the close shot of the player alone at `playerAcross`.
engine::Vector3 ChasePosition(const View& view, engine::Vector3 player, const std::vector<engine::Vector3>& framed,
                              const ChaseSettings& settings);

/// The win shot: the winner's feet at `bottom` and the top of its head (`height` above its feet) at
/// `top` of the screen, centred across.
engine::Vector3 WinPosition(const View& view, engine::Vector3 feet, float height, float bottom, float top);

}  // namespace camera_framing
