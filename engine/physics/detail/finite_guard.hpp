#pragma once
// Keeps NaN and infinity out of the simulation: before each step a body whose pose, velocity or
// pushes are no longer finite is put back where it last was finite, at rest, and after the step any
// body the solver turned non-finite is put back the same way, so nothing non-finite reaches the next
// step, a joined body or a transform. One error line names each body the first time. A run that stays
// finite is untouched: the guard only reads until it finds something to mend.

namespace engine::detail {

struct WorldData;

struct BodyData;

/// After the body's pushes for the step were applied, before its triggers follow it and Bullet steps.
void GuardBeforeStep(WorldData& world, BodyData& body);
/// After Bullet stepped, before poses are written back.
void GuardAfterStep(WorldData& world);

}  // namespace engine::detail
