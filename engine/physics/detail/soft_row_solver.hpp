#pragma once
// Bullet's sequential-impulse step for a row with constraint force mixing c is
//   Δλ = rhs − c·λ − m·J·Δv,
// which converges only while c < 1: a soft spring on a heavy body (c large) would blow up. The
// properly relaxed Gauss-Seidel step divides the whole update by (1 + c); it has the same fixed point
// and solves a lone row in one iteration. This solver rescales every joint row with mixing that way.

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class SoftRowSolver : public btSequentialImpulseConstraintSolver {
 protected:
  void convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) override {
    btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
    for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) {
      btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[i];
      if (row.m_cfm <= 0) continue;
      const btScalar f = 1 / (1 + row.m_cfm);
      row.m_rhs *= f;
      row.m_jacDiagABInv *= f;
      row.m_cfm *= f;
    }
  }
};

}  // namespace engine::detail
