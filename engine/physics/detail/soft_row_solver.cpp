/*
 * Runs the solver's iterations over joints and contacts, after scaling down the joint rows that
 * carry mixing. Bullet's setup builds the rows and calls convertJoints on the way, so the scaling
 * is done before the first iteration. An iteration takes joints, self-solving constraints,
 * contacts, friction and rolling friction in turn. They share the velocity changes in the body
 * pool, so later rows see what earlier ones did.
 */
#include "engine/physics/detail/soft_row_solver.hpp"

#include "engine/physics/detail/row_solver.hpp"

namespace engine::detail {

void SoftRowSolver::convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) {
  btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
  for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) {
    btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[i];
    if (row.m_cfm <= 0) continue;
    const btScalar f = 1 / (1 + row.m_cfm);
    // The factor is taken before m_cfm changes, and all three terms share it, so the row settles
    // on the same impulse. With rhs 8 and mixing 3, f is 0.25, giving rhs 2 and mixing 0.75: a
    // lone row goes from 0 to 2 at once, and its next change is 2 - 1.5 - 0.5 = 0.
    row.m_rhs *= f;
    row.m_jacDiagABInv *= f;
    row.m_cfm *= f;
  }
}

// Bullet chooses its own row steps during the setup whenever the solver mode changes; the iterations
// of another solver mode go through them, so they must be ours too.
btScalar SoftRowSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                     btPersistentManifold** manifolds, int numManifolds,
                                                     btTypedConstraint** constraints, int numConstraints,
                                                     const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  // Has to follow the base setup, which would otherwise put its own choice back.
  setConstraintRowSolverGeneric(SolveRow);
  setConstraintRowSolverLowerLimit(SolveRowLowerLimit);
  return result;
}

btScalar SoftRowSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                             btPersistentManifold** manifolds, int numManifolds,
                                             btTypedConstraint** constraints, int numConstraints,
                                             const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  // Shuffled or interleaved orders are Bullet's own to keep.
  if (info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS))
    return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, numBodies, manifolds,
                                                                     numManifolds, constraints, numConstraints,
                                                                     info, debugDrawer);
  btScalar residual = 0;
  auto solve = [&](const btSolverConstraint& row) {
    const btScalar r = SolveRow(m_tmpSolverBodyPool[row.m_solverBodyIdA], m_tmpSolverBodyPool[row.m_solverBodyIdB], row);
    // Squaring drops the sign: results of -3 and 2 leave a residual of 9.
    residual = btMax(residual, r * r);
  };
  auto solveContact = [&](const btSolverConstraint& row) {
    const btScalar r =
        SolveRowLowerLimit(m_tmpSolverBodyPool[row.m_solverBodyIdA], m_tmpSolverBodyPool[row.m_solverBodyIdB], row);
    residual = btMax(residual, r * r);
  };

  for (int j = 0; j < m_tmpSolverNonContactConstraintPool.size(); ++j) {
    const btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]];
    // A row may ask for fewer or more iterations than the world's. With 10 in the world, a row set
    // to 4 is solved in iterations 0 to 3, and one set to 20 goes on alone after the return below.
    if (iteration < row.m_overrideNumSolverIterations) solve(row);
  }
  if (iteration >= info.m_numIterations) return residual;

  SolveUnrowedConstraints(iteration, constraints, numConstraints, info);

  for (int j = 0; j < m_tmpSolverContactConstraintPool.size(); ++j)
    solveContact(m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]]);

  for (int j = 0; j < m_tmpSolverContactFrictionConstraintPool.size(); ++j) {
    btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
    const btScalar normalImpulse = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
    // Without a pressing contact the row is passed over, keeping its impulse and limits; a NaN
    // impulse also ends up here.
    if (!(normalImpulse > 0)) continue;
    row.m_lowerLimit = -(row.m_friction * normalImpulse);
    row.m_upperLimit = row.m_friction * normalImpulse;
    solve(row);
  }

  for (int j = 0; j < m_tmpSolverContactRollingFrictionConstraintPool.size(); ++j) {
    btSolverConstraint& row = m_tmpSolverContactRollingFrictionConstraintPool[j];
    const btScalar normalImpulse = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
    if (!(normalImpulse > 0)) continue;
    btScalar magnitude = row.m_friction * normalImpulse;
    // The normal impulse counts only up to 1: with friction 0.1, an impulse of 0.5 gives 0.05, but
    // 8 gives 0.1.
    if (magnitude > row.m_friction) magnitude = row.m_friction;
    row.m_lowerLimit = -magnitude;
    row.m_upperLimit = magnitude;
    solve(row);
  }
  return residual;
}

// Constraints may also solve themselves outside the rows (Bullet's older interface). Looking up their
// bodies can add a body to the solver's pool, which matters only the first time; later iterations
// reuse what the first one found.
void SoftRowSolver::SolveUnrowedConstraints(int iteration, btTypedConstraint** constraints, int numConstraints,
                                            const btContactSolverInfo& info) {
  if (iteration == 0) {
    // Two slots per constraint, left unset for disabled ones, so the loop below must skip the same
    // constraints.
    constraintBodies_.resizeNoInitialize(2 * numConstraints);
    for (int j = 0; j < numConstraints; ++j) {
      if (!constraints[j]->isEnabled()) continue;
      constraintBodies_[2 * j] = getOrInitSolverBody(constraints[j]->getRigidBodyA(), info.m_timeStep);
      constraintBodies_[2 * j + 1] = getOrInitSolverBody(constraints[j]->getRigidBodyB(), info.m_timeStep);
    }
  }
  for (int j = 0; j < numConstraints; ++j) {
    if (!constraints[j]->isEnabled()) continue;
    // Bodies are kept as indices and turned into references only here, because adding a body can
    // move the pool's storage.
    constraints[j]->solveConstraintObsolete(m_tmpSolverBodyPool[constraintBodies_[2 * j]],
                                            m_tmpSolverBodyPool[constraintBodies_[2 * j + 1]], info.m_timeStep);
  }
}

}  // namespace engine::detail
