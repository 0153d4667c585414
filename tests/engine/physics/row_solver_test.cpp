// The four-lane row step against Bullet's scalar reference: the same impulses and velocity changes, bit
// for bit, for rows inside and outside their limits, bodies without a rigid body, and extreme values;
// and whole solves of the engine's solver against Bullet's own iterations.

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>
#include <random>

#include "engine/physics/detail/row_solver.hpp"
#include "engine/physics/detail/soft_row_solver.hpp"

namespace engine::detail {
namespace {

// Checks the engine's constraint row steps and its whole solver against Bullet by comparing raw
// bits. The row tests draw a random row with its two solver bodies, copy it, run one copy through
// the engine's function and the other through Bullet's scalar one, and hand both to ExpectSame.
// The whole-solve test builds the same Scene twice, once per solver, and steps the two side by
// side. Random numbers come from fixed seeds, so a reported case index can be found again on the
// next run.
struct Case {
  btSolverBody a, b;
  btSolverConstraint row;
};

// The compiler chooses the order in which the three arguments are drawn, so the vectors may differ
// between builds. Both sides of a comparison start from copies of one draw, so the tests do not
// depend on it.
btVector3 RandomVector(std::mt19937& rng, float scale) {
  std::uniform_real_distribution<float> d(-scale, scale);
  btVector3 v(d(rng), d(rng), d(rng));
  v.m_floats[3] = d(rng);  // the fourth lane holds whatever it held; the step must leave it so
  return v;
}

void RandomBody(std::mt19937& rng, btSolverBody& body, btRigidBody* original) {
  // The zero fill gives the fields not set below a defined value.
  std::memset(static_cast<void*>(&body), 0, sizeof body);
  std::uniform_real_distribution<float> mass(0.05f, 20.0f);
  body.m_deltaLinearVelocity = RandomVector(rng, 5);
  body.m_deltaAngularVelocity = RandomVector(rng, 5);
  // Masses from 0.05 to 20 give inverse masses from 20 down to 0.05.
  float inverse = 1 / mass(rng);
  body.m_invMass = btVector3(inverse, inverse, inverse);
  body.m_linearFactor = btVector3(1, rng() % 4 ? 1.0f : 0.0f, 1);  // now and then an axis frozen
  body.m_angularFactor = btVector3(rng() % 4 ? 1.0f : 0.0f, 1, 1);
  body.m_originalBody = original;
}

Case RandomCase(std::mt19937& rng, btRigidBody* original) {
  Case c;
  RandomBody(rng, c.a, original);
  RandomBody(rng, c.b, rng() % 3 ? original : nullptr);  // the world's fixed body has none
  std::memset(static_cast<void*>(&c.row), 0, sizeof c.row);
  btSolverConstraint& r = c.row;
  r.m_contactNormal1 = RandomVector(rng, 1);
  r.m_contactNormal2 = -r.m_contactNormal1;
  r.m_relpos1CrossNormal = RandomVector(rng, 0.5f);
  r.m_relpos2CrossNormal = RandomVector(rng, 0.5f);
  r.m_angularComponentA = RandomVector(rng, 2);
  r.m_angularComponentB = RandomVector(rng, 2);
  std::uniform_real_distribution<float> d(-10, 10);
  // Drawn without regard to the limits below, so a row may start outside them, such as at 8 with
  // an upper limit of 3.
  r.m_appliedImpulse = d(rng);
  // The added 0.01 keeps this above zero; a zero value has its own row in the extreme value test.
  r.m_jacDiagABInv = std::abs(d(rng)) + 0.01f;
  r.m_rhs = 10 * d(rng);
  r.m_cfm = rng() % 2 ? 0.0f : std::abs(d(rng)) / 10;
  // About one row in three is unbounded on a given side. The others get a lower limit from -10 to
  // 0 and an upper one from 0 to 10, so the two cannot cross.
  r.m_lowerLimit = rng() % 3 ? -std::abs(d(rng)) : -std::numeric_limits<float>::max();
  r.m_upperLimit = rng() % 3 ? std::abs(d(rng)) : std::numeric_limits<float>::max();
  return c;
}

// Comparing bytes tells 0 from -0 and lets a NaN match a NaN of the same bits, neither of which ==
// does. The 16 bytes take in the fourth lane too.
bool SameBits(const btVector3& x, const btVector3& y) { return std::memcmp(x.m_floats, y.m_floats, 16) == 0; }
bool SameBits(float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// EXPECT rather than ASSERT, so one bad case reports each value that differs and not just the
// first.
void ExpectSame(const Case& mine, const Case& reference, btScalar myResult, btScalar referenceResult, int i) {
  EXPECT_TRUE(SameBits(myResult, referenceResult)) << "case " << i;
  EXPECT_TRUE(SameBits(mine.row.m_appliedImpulse, reference.row.m_appliedImpulse)) << "case " << i;
  EXPECT_TRUE(SameBits(mine.a.m_deltaLinearVelocity, reference.a.m_deltaLinearVelocity)) << "case " << i;
  EXPECT_TRUE(SameBits(mine.a.m_deltaAngularVelocity, reference.a.m_deltaAngularVelocity)) << "case " << i;
  EXPECT_TRUE(SameBits(mine.b.m_deltaLinearVelocity, reference.b.m_deltaLinearVelocity)) << "case " << i;
  EXPECT_TRUE(SameBits(mine.b.m_deltaAngularVelocity, reference.b.m_deltaAngularVelocity)) << "case " << i;
}

class RowSolverTest : public ::testing::Test {
 protected:
  btSequentialImpulseConstraintSolver bullet_;
  // Lends its address to solver bodies that should count as having a rigid body. Bullet's step
  // leaves the velocities alone where that pointer is null.
  btRigidBody original_{0, nullptr, nullptr};
};

TEST_F(RowSolverTest, EveryRowMatchesBulletsScalarStepBitForBit) {
  const struct {
    const char* name;
    btSingleConstraintRowSolver mine, reference;
  } kinds[] = {
      {"joint row", SolveRow, bullet_.getScalarConstraintRowSolverGeneric()},
      {"contact row", SolveRowLowerLimit, bullet_.getScalarConstraintRowSolverLowerLimit()},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // Seeded anew for each kind, so both kinds are run on the same rows.
    std::mt19937 rng(7);
    int clamped = 0;
    for (int i = 0; i < 20000; ++i) {
      Case reference = RandomCase(rng, &original_);
      // Both steps change the bodies and the row in place, so the copy has to be taken before
      // either runs.
      Case mine = reference;
      const float before = reference.row.m_appliedImpulse;
      btScalar referenceResult = kind.reference(reference.a, reference.b, reference.row);
      btScalar myResult = kind.mine(mine.a, mine.b, mine.row);
      float after = reference.row.m_appliedImpulse;
      // Exact equality works because a clamped step stores the limit itself as the new impulse.
      clamped += after == reference.row.m_lowerLimit || after == reference.row.m_upperLimit;
      ExpectSame(mine, reference, myResult, referenceResult, i);
      // Stops at the first bad case instead of printing thousands of them.
      if (HasFailure()) return;
      // Two steps that both did nothing would also agree, so the impulse must have moved.
      EXPECT_NE(before, after);
    }
    EXPECT_GT(clamped, 2000);  // the limits were really exercised
  }
}

TEST_F(RowSolverTest, ExtremeValuesPropagateAsInTheScalarStep) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float tiny = std::numeric_limits<float>::denorm_min();
  // An infinite rhs carries the sum past the upper limit, so the impulse ends at the largest
  // float. A NaN compares false with both limits, so the scalar step stores it, while a lane-wise
  // minimum or maximum could pick the limit instead.
  const struct {
    const char* name;
    float rhs, jacobian, velocity;
  } rows[] = {
      {"unreachable target", inf, 1, 0}, {"broken velocity", 0, 1, nan}, {"row without mass", 1, 0, 0},
      {"impulse change below the smallest float", tiny, 1e-30f, 0},       {"overflowing velocity", 0, 1, 3e38f},
  };
  std::mt19937 rng(11);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Case reference = RandomCase(rng, &original_);
    reference.row.m_rhs = r.rhs;
    reference.row.m_jacDiagABInv = r.jacobian;
    reference.a.m_deltaLinearVelocity.setX(r.velocity);
    // The random limits would cut most results down to a small number before an extreme value
    // could show.
    reference.row.m_lowerLimit = -std::numeric_limits<float>::max();
    reference.row.m_upperLimit = std::numeric_limits<float>::max();
    Case mine = reference;
    btScalar referenceResult = bullet_.getScalarConstraintRowSolverGeneric()(reference.a, reference.b, reference.row);
    btScalar myResult = SolveRow(mine.a, mine.b, mine.row);
    ExpectSame(mine, reference, myResult, referenceResult, 0);
  }
}

/// The engine's solver with Bullet's own iterations and row steps in place of its own.
class BulletIterations : public SoftRowSolver {
 protected:
  // Naming the base class skips SoftRowSolver's override. Whatever else SoftRowSolver does stays
  // in force, so the two scenes differ only in this setup and the iteration below.
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override {
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  }
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                                int numConstraints, const btContactSolverInfo& info,
                                btIDebugDraw* debugDrawer) override {
    return btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  }
};

/// A pile of boxes on a floor (contacts, friction, rolling friction) and a hinged chain hanging from the
/// world with limits, a motor, a soft joint and a joint solved in more iterations than the world.
struct Scene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  std::unique_ptr<btConstraintSolver> solver;
  // Holds raw pointers to the four members above, so it is declared after them and destroyed
  // before them.
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btBoxShape floorShape{btVector3(10, 0.5f, 10)};
  btBoxShape boxShape{btVector3(0.3f, 0.3f, 0.3f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;

  explicit Scene(std::unique_ptr<btConstraintSolver> s) : solver(std::move(s)) {
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, solver.get(), &config);
    world->getSolverInfo().m_numIterations = 6;
    Add(0, floorShape, btVector3(0, -0.5f, 0)).setRollingFriction(0.1f);
    // The lowest box starts 0.05 above the floor's top at y = 0, and each next one 0.05 above the
    // box below it. The sideways shift makes the pile lean, so contacts are not all symmetric.
    for (int i = 0; i < 6; ++i) Add(1 + i, boxShape, btVector3(0.1f * i, 0.35f + 0.65f * i, 0.05f * i));
    btRigidBody* previous = nullptr;
    for (int i = 0; i < 4; ++i) {
      // Links stand 0.7 apart, so a link's pivot at -0.35 meets its neighbour's at +0.35: 3.7 -
      // 0.35 = 3 + 0.35.
      btRigidBody& link = Add(0.5f, boxShape, btVector3(3 + 0.7f * i, 4, 0));
      const btVector3 pivot(-0.35f, 0, 0), axis(0, 0, 1);
      auto hinge = previous ? std::make_unique<btHingeConstraint>(link, *previous, pivot, -pivot, axis, axis)
                            : std::make_unique<btHingeConstraint>(link, btVector3(-0.35f, 0, 0), axis);
      if (i == 1) hinge->setLimit(-0.3f, 0.3f);
      if (i == 2) hinge->enableAngularMotor(true, 2, 5);
      // With the world at 6 iterations, this joint is still being solved in the last 6 of 12 while
      // the others have stopped.
      if (i == 3) hinge->setOverrideNumSolverIterations(12);
      // Bullet's hinge applies this value to its limit or motor row, so it acts here through the
      // limit set above on the same link.
      if (i == 1) hinge->setParam(BT_CONSTRAINT_CFM, 0.5f);
      world->addConstraint(hinge.get(), true);
      joints.push_back(std::move(hinge));
      previous = &link;
    }
  }
  ~Scene() {
    // Joints refer to bodies, so they leave the world first. Both must be out before the members
    // are destroyed, since the vectors go before the world does.
    for (auto& j : joints) world->removeConstraint(j.get());
    for (auto& b : bodies) world->removeRigidBody(b.get());
  }

  // Bodies are numbered in the order of these calls: 0 is the floor, 1 to 6 the pile, 7 to 10 the
  // chain. The returned reference survives growth of the vector, which moves the pointers and not
  // the bodies. Mass 0 keeps zero inertia and makes the body static.
  btRigidBody& Add(float mass, btCollisionShape& shape, btVector3 at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_friction = 0.8f;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world->addRigidBody(bodies.back().get());
    return *bodies.back();
  }
};

TEST(SoftRowSolverTest, WholeSolvesMatchBulletsOwnIterationsBitForBit) {
  Scene mine(std::make_unique<SoftRowSolver>());
  Scene reference(std::make_unique<BulletIterations>());
  for (int step = 0; step < 200; ++step) {
    // With 0 substeps Bullet advances by exactly the time given, so this is one step of 0.02 s and
    // the loop covers 4 s.
    mine.world->stepSimulation(0.02f, 0);
    reference.world->stepSimulation(0.02f, 0);
    for (size_t i = 0; i < mine.bodies.size(); ++i) {
      const btRigidBody& a = *mine.bodies[i];
      const btRigidBody& b = *reference.bodies[i];
      // ASSERT ends the run at the first difference, because later ones would merely follow from
      // it.
      ASSERT_TRUE(SameBits(a.getWorldTransform().getOrigin(), b.getWorldTransform().getOrigin()))
          << "body " << i << " at step " << step;
      ASSERT_TRUE(SameBits(a.getLinearVelocity(), b.getLinearVelocity())) << "body " << i << " at step " << step;
      ASSERT_TRUE(SameBits(a.getAngularVelocity(), b.getAngularVelocity())) << "body " << i << " at step " << step;
    }
  }
  // The pile came to rest on the floor rather than falling through or flying apart.
  EXPECT_NEAR(mine.bodies[1]->getWorldTransform().getOrigin().y(), 0.3f, 0.05f);
}

}  // namespace
}  // namespace engine::detail
