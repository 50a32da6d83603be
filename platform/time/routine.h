#pragma once
// Timed routines as C++20 coroutines. A routine belongs to a component and is
// resumed by the engine between frames; it ends when its object is switched
// inactive or destroyed, or its scene unloads.
//
//   engine::Routine splash::wait_fun() {
//     co_await engine::wait_seconds(5);
//     ...
//   }
//   start_routine(wait_fun());

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/compat/coroutine.h"

namespace engine {

class Clock;

struct RoutineState {
  const Clock* clock = nullptr;
  // When the routine's last wait was due: waits are measured from here, so a
  // chain of waits does not drift with frame boundaries.
  double scheduled = 0.0;
  double due = 0.0;
  std::int64_t suspended_frame = 0;
  bool wait_frame = false;
  std::exception_ptr error;
};

class Routine {
 public:
  struct promise_type {
    RoutineState state;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { state.error = std::current_exception(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// co_await wait_seconds(s): resumes at the first frame whose time reaches the
// time the previous wait was due plus s (never in the frame it was asked).
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
inline WaitSeconds wait_seconds(double s) { return {s}; }

// co_await next_frame(): resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
inline NextFrame next_frame() { return {}; }

}  // namespace engine
