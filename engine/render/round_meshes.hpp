#pragma once
// Round solids the primitives lack, built to a given size and smoothness: a round slab (an arena
// floor drawn round), a ring slab (a ring arena, or the trim round a round floor's rim), and a sphere
// seen from inside (a sky). Sizes are in metres; the slabs are centred on their origin.

#include "engine/render/mesh.hpp"

namespace engine {

/// A flat round slab: top at +height/2, bottom at -height/2, `slices` sides round.
Mesh RoundSlab(float radius, float height, int slices);
/// A round slab with a round hole: outer and inner walls, top and bottom faces.
Mesh RingSlab(float outerRadius, float innerRadius, float height, int slices);
/// A sphere whose faces look inwards; v runs from 0 at the bottom to 1 at the top.
Mesh InsideSphere(float radius, int slices, int stacks);

}  // namespace engine
