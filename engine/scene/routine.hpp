#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine awaits the next frame, seconds of
// game time, seconds of real time, the next fixed step, or another routine.
//
//   Routine Blink() {
//     co_await WaitForSeconds(0.5f);
//     co_await NextFrame();
//   }
//   StartCoroutine(Blink());

#include <coroutine>
#include <memory>

namespace engine {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, FixedStep, Routine };

struct RoutineState;

/// What the scheduler keeps of a running routine; also what StartCoroutine returns.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;            // for the timed waits: the clock value to reach
    long frame = 0;                // frame in which it suspended
    std::shared_ptr<RoutineState> waitingOn;  // for WaitKind::Routine
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  Handle h_;
};

class Component;

struct RoutineState {
  Routine::Handle handle;
  Component* owner = nullptr;
  bool finished = false;
  bool stopRequested = false;
  ~RoutineState() {
    if (handle) handle.destroy();
  }
};

inline bool RoutineHandle::running() const { return state_ && !state_->finished; }

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double amount;
  std::shared_ptr<RoutineState> other;
  bool await_ready() const noexcept { return kind == WaitKind::Routine && (!other || other->finished); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, nullptr}; }
/// Seconds of game time: held while the time scale is 0.
inline detail::WaitAwaiter WaitForSeconds(double s) { return {WaitKind::GameSeconds, s, nullptr}; }
/// Seconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(double s) { return {WaitKind::RealSeconds, s, nullptr}; }
inline detail::WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0.0, nullptr}; }
/// Waits until another routine has finished.
inline detail::WaitAwaiter WaitFor(const RoutineHandle& r) { return {WaitKind::Routine, 0.0, r.state()}; }

}  // namespace engine
