#pragma once
// Bullet's sequential-impulse step for a row with constraint force mixing c is
//   Δλ = rhs − c·λ − m·J·Δv,
// which converges only while c < 1: a soft spring on a heavy body (c large) would blow up. The
// properly relaxed Gauss-Seidel step divides the whole update by (1 + c); it has the same fixed point
// and solves a lone row in one iteration. This solver rescales every joint row with mixing that way.
//
// Its iterations are Bullet's, row for row in the same order, with the four-lane row step called
// directly: the results are the same bit for bit, for less work per row.

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class SoftRowSolver : public btSequentialImpulseConstraintSolver {
 protected:
  void convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) override;

  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                                int numConstraints, const btContactSolverInfo& info,
                                btIDebugDraw* debugDrawer) override;

 private:
  void SolveUnrowedConstraints(int iteration, btTypedConstraint** constraints, int numConstraints,
                               const btContactSolverInfo& info);

  /// The solver bodies of each enabled constraint, looked up in the first iteration of a solve.
  btAlignedObjectArray<int> constraintBodies_;
};

}  // namespace engine::detail
