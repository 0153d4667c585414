#pragma once
// The inner step of the constraint solver: one Gauss-Seidel update of one constraint row. It runs a few
// thousand times per physics step, so it is written four lanes at a time; every product and every sum is
// the one Bullet's scalar reference computes, in the same order, so the results are bit for bit the
// same (the tests hold it to that).

#include <btBulletDynamicsCommon.h>
#include <emmintrin.h>

namespace engine::detail {
namespace row_step {

inline __m128 Load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }

// Bullet's vector arithmetic leaves the fourth lane alone; so does this.
inline void StoreXyz(btVector3& v, __m128 value) {
  const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
  const __m128 kept = _mm_loadu_ps(v.m_floats);
  _mm_storeu_ps(v.m_floats, _mm_or_ps(_mm_and_ps(xyz, value), _mm_andnot_ps(xyz, kept)));
}

/// The relative velocity along the row as seen by each body, (n₁·Δv₁ + r₁·Δω₁, n₂·Δv₂ + r₂·Δω₂): each dot
/// product sums x, y, then z, as the scalar code does, the four of them side by side.
inline void RowVelocities(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& row, float& alongA,
                   float& alongB) {
  const __m128 linearA = _mm_mul_ps(Load(row.m_contactNormal1), Load(a.m_deltaLinearVelocity));
  const __m128 angularA = _mm_mul_ps(Load(row.m_relpos1CrossNormal), Load(a.m_deltaAngularVelocity));
  const __m128 linearB = _mm_mul_ps(Load(row.m_contactNormal2), Load(b.m_deltaLinearVelocity));
  const __m128 angularB = _mm_mul_ps(Load(row.m_relpos2CrossNormal), Load(b.m_deltaAngularVelocity));
  const __m128 lowA = _mm_unpacklo_ps(linearA, angularA);   // xA xA' yA yA'
  const __m128 lowB = _mm_unpacklo_ps(linearB, angularB);   // xB xB' yB yB'
  const __m128 highA = _mm_unpackhi_ps(linearA, angularA);  // zA zA' . .
  const __m128 highB = _mm_unpackhi_ps(linearB, angularB);  // zB zB' . .
  const __m128 x = _mm_movelh_ps(lowA, lowB);
  const __m128 y = _mm_movehl_ps(lowB, lowA);
  const __m128 z = _mm_movelh_ps(highA, highB);
  const __m128 dots = _mm_add_ps(_mm_add_ps(x, y), z);
  const __m128 sums = _mm_add_ps(dots, _mm_shuffle_ps(dots, dots, _MM_SHUFFLE(2, 3, 0, 1)));
  alongA = _mm_cvtss_f32(sums);
  alongB = _mm_cvtss_f32(_mm_movehl_ps(sums, sums));
}

inline void ApplyImpulse(btSolverBody& body, const btVector3& normal, const btVector3& angularComponent, float impulse) {
  if (!body.m_originalBody) return;
  const __m128 magnitude = _mm_set1_ps(impulse);
  const __m128 linear =
      _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Load(normal), Load(body.m_invMass)), magnitude), Load(body.m_linearFactor));
  StoreXyz(body.m_deltaLinearVelocity, _mm_add_ps(Load(body.m_deltaLinearVelocity), linear));
  const __m128 angular = _mm_mul_ps(Load(angularComponent), _mm_mul_ps(magnitude, Load(body.m_angularFactor)));
  StoreXyz(body.m_deltaAngularVelocity, _mm_add_ps(Load(body.m_deltaAngularVelocity), angular));
}

inline float UnclampedImpulseChange(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& row) {
  float alongA, alongB;
  RowVelocities(a, b, row, alongA, alongB);
  float change = row.m_rhs - row.m_appliedImpulse * row.m_cfm;
  change -= alongA * row.m_jacDiagABInv;
  change -= alongB * row.m_jacDiagABInv;
  return change;
}

inline btScalar Finish(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row, float change) {
  ApplyImpulse(a, row.m_contactNormal1, row.m_angularComponentA, change);
  ApplyImpulse(b, row.m_contactNormal2, row.m_angularComponentB, change);
  // Worked in double, as the solver whose convergence test reads it does.
  return static_cast<btScalar>(static_cast<double>(change) * (1.0 / static_cast<double>(row.m_jacDiagABInv)));
}

}  // namespace row_step

/// Updates the row's impulse within [lower, upper] and the two bodies' velocity changes. Returns the
/// impulse change over the row's effective mass (the solver's residual).
inline btScalar SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
  using namespace row_step;
  float change = UnclampedImpulseChange(a, b, row);
  const float sum = row.m_appliedImpulse + change;
  if (sum < row.m_lowerLimit) {
    change = row.m_lowerLimit - row.m_appliedImpulse;
    row.m_appliedImpulse = row.m_lowerLimit;
  } else if (sum > row.m_upperLimit) {
    change = row.m_upperLimit - row.m_appliedImpulse;
    row.m_appliedImpulse = row.m_upperLimit;
  } else {
    row.m_appliedImpulse = sum;
  }
  return Finish(a, b, row, change);
}

/// The same for a contact row, whose impulse is only held above its lower limit.
inline btScalar SolveRowLowerLimit(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
  using namespace row_step;
  float change = UnclampedImpulseChange(a, b, row);
  const float sum = row.m_appliedImpulse + change;
  if (sum < row.m_lowerLimit) {
    change = row.m_lowerLimit - row.m_appliedImpulse;
    row.m_appliedImpulse = row.m_lowerLimit;
  } else {
    row.m_appliedImpulse = sum;
  }
  return Finish(a, b, row, change);
}

}  // namespace engine::detail
