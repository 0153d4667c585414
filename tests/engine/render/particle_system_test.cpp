// Emission, bursts, lifetimes and the over-life curves, simulated step by step without a window.

#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/world.hpp"

using namespace engine;

namespace {

// Drives a single particle system by calling Simulate directly and compares its particles with
// counts and values worked out by hand. Each test gets a new world, which owns the system, and
// starts from settings that emit nothing, stand still and outlive the run. Fields are set first,
// then Play or Emit brings out particles and Run moves time on. Table-driven tests reuse the one
// system for all their rows, so they call Clear before each row.
class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    ps = world.CreateObject("emitter")->AddComponent<ParticleSystem>();
    ps->Clear();  // woken with playOnAwake; each test sets its fields, then plays
    // Equal bounds leave no room for chance, and 100 seconds is far beyond the longest run here,
    // so unless a test shortens the lifetime its counts show emission alone.
    ps->startLifetime = {100, 100};
    ps->startSpeed = {0, 0};
    ps->rateOverTime = 0;
  }
  /// Steps of a quarter second (exact in binary, so emission counts are exact).
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) ps->Simulate(0.25f);
  }
  World world;
  ParticleSystem* ps = nullptr;
};

TEST_F(Particles, RateOverTimeEmitsEvenlyAndCarriesFractions) {
  struct Case {
    float rate;
    int steps;
    int expected;
  };
  const Case cases[] = {
      {8, 4, 8},  // two a step
      {2, 4, 2},  // half a particle a step carries over
      {3, 1, 0},  // 0.75 owed, not yet one
      {3, 2, 1},
      {0, 8, 0},
  };
  for (const Case& c : cases) {
    // Clear and Play together must also drop the fraction still owed. After the row that leaves
    // 0.75 of a particle, a leftover would make the next row 0.75 + 1.5 = 2.25 and give two
    // particles instead of one.
    ps->Clear();
    ps->rateOverTime = c.rate;
    ps->Play();
    Run(c.steps);
    EXPECT_EQ(ps->particleCount(), c.expected) << "rate " << c.rate << ", " << c.steps << " steps";
  }
}

TEST_F(Particles, BurstsFireOncePerLoopAndStopWithTheDuration) {
  ps->duration = 1.0f;
  ps->bursts = {{0.5f, 3}, {0.0f, 5}};  // out of order on purpose: Play sorts them
  struct Case {
    bool loop;
    int steps;
    int expected;
    bool playing;
  };
  // Nothing dies during these runs, so the counts are running totals: six looping steps give 5 + 3
  // + 5 + 3 = 16. The one shot reaches its duration at step four and must not fire the burst at 0
  // again, so it stays at 5 + 3 = 8.
  const Case cases[] = {
      {true, 1, 5, true},    // t = 0.25: the burst at 0
      {true, 2, 8, true},    // t = 0.5: both
      {true, 4, 13, true},   // t = 1.0 wraps to 0: the first burst again
      {true, 6, 16, true},   // second loop's burst at 0.5
      {false, 4, 8, false},  // one shot: ends at the duration
      {false, 8, 8, false},
  };
  for (const Case& c : cases) {
    ps->Clear();
    ps->loop = c.loop;
    ps->Play();
    Run(c.steps);
    EXPECT_EQ(ps->particleCount(), c.expected) << (c.loop ? "looping, " : "one shot, ") << c.steps << " steps";
    EXPECT_EQ(ps->isPlaying(), c.playing) << c.steps << " steps";
  }
}

TEST_F(Particles, ParticlesDieAtTheirLifetimeAndTheCapHolds) {
  ps->startLifetime = {1, 1};
  ps->Emit(4);
  // Three steps bring the age to 0.75, still under the lifetime of 1; the fourth reaches it
  // exactly.
  Run(3);
  EXPECT_EQ(ps->particleCount(), 4);
  EXPECT_FLOAT_EQ(ps->particles()[0].age, 0.75f);
  Run(1);
  EXPECT_EQ(ps->particleCount(), 0) << "a particle dies when its age reaches its lifetime";
  EXPECT_FALSE(ps->isAlive());

  ps->maxParticles = 6;
  // Ten are asked for with room for six, and the surplus is dropped.
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(Particles, StartValuesStayWithinTheirBounds) {
  ps->startLifetime = {0.5f, 2.0f};
  ps->startSize = {0.3f, 0.1f};  // reversed bounds still mean "between"
  ps->startSpeed = {1, 3};
  ps->shape = ParticleShape::Sphere;
  ps->Emit(200);
  for (const Particle& p : ps->particles()) {
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 2.0f);
    EXPECT_GE(p.size, 0.1f);
    EXPECT_LE(p.size, 0.3f);
    // The small allowance is for rounding, as the speed is recovered from the length of a velocity
    // vector.
    EXPECT_GE(p.velocity.magnitude(), 1.0f - 1e-4f);
    EXPECT_LE(p.velocity.magnitude(), 3.0f + 1e-4f);
  }
}

TEST_F(Particles, SizeAndColourFollowTheCurvesOverNormalisedAge) {
  ps->sizeOverLifetime = {{0.2f, 0.5f}, {0.6f, 1.5f}, {1.0f, 1.0f}};
  ps->colorOverLifetime = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(0, 1, 1, 0)}};
  // Built by hand and never added to the system: the curves are worked out from the particle
  // passed in, so its age can be set freely.
  Particle p;
  p.lifetime = 2.0f;
  p.size = 2.0f;
  p.color = Color(1, 0.5f, 0.5f, 0.8f);
  struct Case {
    float age, size, red, alpha;
  };
  // At age 0.8 of 2 the normalised age is 0.4, halfway between the size keys at 0.2 and 0.6, so
  // the factor is 1.0 and the size 2 * 1.0 = 2. Red has faded to 1 * 0.6, and alpha to 0.8 * 0.6 =
  // 0.48.
  const Case cases[] = {
      {0.0f, 1.0f, 1.0f, 0.8f},   // before the first size key: its value
      {0.4f, 1.0f, 0.8f, 0.64f},  // on the first key
      {0.8f, 2.0f, 0.6f, 0.48f},  // halfway between 0.5 and 1.5
      {1.6f, 2.5f, 0.2f, 0.16f},  // between 1.5 and 1.0
      {2.0f, 2.0f, 0.0f, 0.0f},   // end of life
  };
  for (const Case& c : cases) {
    p.age = c.age;
    EXPECT_NEAR(ps->CurrentSize(p), c.size, 1e-4f) << "age " << c.age;
    Color col = ps->CurrentColor(p);
    EXPECT_NEAR(col.r, c.red, 1e-4f) << "age " << c.age;
    // Both colour keys have green at 1, so the particle's own 0.5 comes through unchanged.
    EXPECT_NEAR(col.g, 0.5f, 1e-4f) << "age " << c.age;
    EXPECT_NEAR(col.a, c.alpha, 1e-4f) << "age " << c.age;
  }
}

TEST_F(Particles, StopLetsTheLivingFinishWhileHideOnlyStopsDrawing) {
  ps->rateOverTime = 4;
  ps->startLifetime = {1, 1};
  ps->Play();
  // A rate of 4 over quarter-second steps adds exactly one particle a step.
  Run(2);
  ASSERT_EQ(ps->particleCount(), 2);

  ps->Hide();
  Run(1);
  EXPECT_FALSE(ps->visible());
  EXPECT_EQ(ps->particleCount(), 3) << "hidden effects keep simulating";
  ps->Show();
  EXPECT_TRUE(ps->visible());

  ps->Stop();
  // The oldest particle is still short of its one second after this step, so a count of 3 shows
  // only that emission has ended. Four more steps take them all past it.
  Run(1);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 3) << "no new particles after Stop, the living carry on";
  EXPECT_TRUE(ps->isAlive());
  Run(4);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());

  ps->bursts = {{0.0f, 7}};
  ps->Play();
  Run(1);
  // Seven from the burst at time 0 and one from the rate, which is still 4.
  EXPECT_EQ(ps->particleCount(), 7 + 1) << "Play after Stop starts the bursts over";
}

TEST_F(Particles, WorldSpaceParticlesStayWhereTheyWereBornLocalOnesFollow) {
  ps->shape = ParticleShape::Point;
  ps->simulationSpace = ParticleSpace::World;
  ps->transform().SetPosition({3, 0, 0});
  ps->Emit(1);
  // The emitter moves after the birth; a particle that followed it would now be at {0, 0, 5}.
  ps->transform().SetPosition({0, 0, 5});
  Run(1);
  EXPECT_EQ(ps->particles()[0].position, (Vector3{3, 0, 0}));

  ps->Clear();
  ps->simulationSpace = ParticleSpace::Local;
  ps->Emit(1);
  EXPECT_EQ(ps->particles()[0].position, (Vector3{0, 0, 0})) << "local particles are kept relative to the emitter";
}

TEST_F(Particles, OnlyAWorldARendererDrawsRunsThemFrameByFrame) {
  ps->rateOverTime = 8;
  ps->Play();
  // One second at a rate of 8 would give eight particles if the world's frames advanced the
  // system.
  for (int i = 0; i < 4; ++i) world.Frame(0.25f);
  EXPECT_EQ(ps->particleCount(), 0) << "nothing draws this world";
  Run(1);
  EXPECT_EQ(ps->particleCount(), 2) << "advanced by hand they still run";
}

TEST_F(Particles, EffectsLeaveTheGamesRandomSequenceAlone) {
  Random::InitState(99);
  float first = Random::value();
  Random::InitState(99);
  // A cone and a range of sizes give the system something to draw at random. Had it used the
  // shared generator, the next value would no longer be the first one after seeding with 99.
  ps->shape = ParticleShape::Cone;
  ps->startSize = {0.1f, 0.9f};
  ps->Emit(50);
  EXPECT_EQ(Random::value(), first);
}

}  // namespace
