#pragma once
// Times the physics step inside whole frames: from the last FixedUpdate of a fixed step to the end of
// the services' fixed step (the physics world is the only service with one). Create the start mark's
// object after everything else and the end mark's service after the physics world.

#include <chrono>

#include "engine/scene/component.hpp"
#include "engine/scene/world.hpp"

namespace brawl::bench {

struct PhysicsClock {
  std::chrono::steady_clock::time_point started{};
  double nanoseconds = 0;
  long steps = 0;
  double NanosecondsPerStep() const { return steps ? nanoseconds / static_cast<double>(steps) : 0; }
};
inline PhysicsClock physicsClock;

/// On a root object created after everything else, so its FixedUpdate is the last one before physics.
class PhysicsStartMark : public engine::Component {
 public:
  void FixedUpdate() override { physicsClock.started = std::chrono::steady_clock::now(); }
};

/// Registered after the physics world, so its fixed step runs right after the physics step.
class PhysicsEndMark : public engine::WorldService {
 public:
  explicit PhysicsEndMark(engine::World&) {}
  void FixedStep(float) override {
    auto spent = std::chrono::steady_clock::now() - physicsClock.started;
    physicsClock.nanoseconds += std::chrono::duration<double, std::nano>(spent).count();
    ++physicsClock.steps;
  }
};

}  // namespace brawl::bench
