#include "engine/scene/routine.hpp"

#include <cstdio>
#include <exception>

#include "engine/core/time.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Game code does not throw; an exception escaping a routine is a bug worth stopping for.
  std::fputs("unhandled exception in a timed routine\n", stderr);
  std::terminate();
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = kind;
  p.waitingOn = other;
  p.frame = Time::frameCount;
  switch (kind) {
    case WaitKind::GameSeconds: p.until = Time::time + amount; break;
    case WaitKind::RealSeconds: p.until = Time::realtimeSinceStartup + amount; break;
    default: p.until = 0.0; break;
  }
}
}  // namespace detail

}  // namespace engine
