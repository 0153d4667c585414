#pragma once
// The last of the zones that take fighters out: a fighter thrown so hard or so high that it clears
// every edge zone (a physics upset can send a ragdoll off at a hundred metres a second, through a
// trigger in a single step) would fall for ever and keep the match from ending. Once it is far below
// the arena, or far out from it, it is out as if it had gone over the edge.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class InfoManager;

class FarFallLimit : public engine::Component {
 public:
  engine::Ref<InfoManager> infomanager;
  /// Below this height (world y) a fighter is out.
  float belowY = -30.0f;
  /// Farther than this from the object's position, across the ground, a fighter is out.
  float farthest = 150.0f;
  void FixedUpdate() override;
};
