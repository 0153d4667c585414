#pragma once
// Which way an opponent walks. Its fighter never stops walking, so the heading is everything: towards
// the next corner of the navigation path to its target (round holes, over bridges), and never into the
// last metre of floor before an edge; a heading that would go there gives way to the nearest one
// that keeps clear, and a fighter already too near an edge turns back towards open floor. The reach
// of a hazard counts as an edge of its own: the way keeps its margin from it, and a fighter inside
// one (pushed, or caught by a moving one) walks nowhere deeper. The floor is asked through a
// predicate, so the rule reads (and is checked) apart from the physics.

#include <functional>
#include <vector>

#include "engine/core/math.hpp"

namespace ai_steering {

/// Whether there is floor under the horizontal position of a point.
using FloorAt = std::function<bool(engine::Vector3)>;

/// Floor a hazard acts on, seen from above: a convex outline, its corners in turn either way round
/// (y unused), as the navigation mesh leaves it out.
using Outline = std::vector<engine::Vector3>;
using KeepOuts = std::vector<Outline>;

/// How far `p` lies outside `outline` along its sides' normals (the outline grown by d takes in the
/// points with Outside <= d); negative inside.
float Outside(const Outline& outline, engine::Vector3 p);

struct Settings {
  /// Floor kept between the fighter and any edge.
  float edgeMargin = 1.0f;
  /// Floor kept between the fighter's way and a hazard's reach.
  float hazardMargin = 0.8f;
  /// How far ahead the way must keep that margin.
  float lookAhead = 3.0f;
  /// Spacing of the floor samples along a heading.
  float sampleStep = 0.5f;
  /// Headings tried on either side of the wanted one, this many degrees apart.
  float sweepStep = 15.0f;
};

/// Yaw in degrees (0 = +Z, 90 = +X) of the horizontal part of `direction`.
float YawOf(engine::Vector3 direction);
/// The horizontal unit direction of a yaw in degrees.
engine::Vector3 Heading(float yawDegrees);

/// How far the fighter walks from `from` along `yaw` before it would come within `edgeMargin` of an
/// edge ahead, to either side or aslant ahead, or nearer than `hazardMargin` to a keep-out it is not
/// leaving (within that margin already, only a way that gets no nearer is clear), up to `lookAhead`.
float Room(const FloorAt& floor, engine::Vector3 from, float yaw, const Settings& s, const KeepOuts& keepOuts = {});

/// The heading to walk: `wanted` while it keeps `lookAhead` of room; else the nearest heading that
/// does, trying both sides in turn; else `wanted` when there are keep-outs (hemmed in by hazards, the
/// navigation path's own way), or the heading with the most room when there are none.
float SafeYaw(const FloorAt& floor, engine::Vector3 from, float wanted, const Settings& s,
              const KeepOuts& keepOuts = {});

/// The first point of `path` farther than `reach` from `from` (the corner to walk to), or `fallback`
/// when the path is empty or ends nearer.
engine::Vector3 NextCorner(const std::vector<engine::Vector3>& path, engine::Vector3 from, float reach,
                           engine::Vector3 fallback);

}  // namespace ai_steering
