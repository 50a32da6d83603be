/*
 * Counts finished frames, notes the game clock after each, and ends the run once either optional
 * bound is met.
 */
#include "app/window_bound.h"

#include "platform/object/engine.h"
#include "platform/system/system_service.h"

namespace taxi {

void WindowBound::input_phase(engine::Engine& engine) {
  // The epsilon lets a time a hair under the bound count as reaching it.
  const bool reached =
      (frames_ && frames_run_ >= *frames_) || (seconds_ && seconds_run_ + engine::Clock::kEpsilon >= *seconds_);
  if (reached) engine::system_service(engine).end_run();
}

void WindowBound::end_of_frame(engine::Engine& engine) {
  ++frames_run_;
  seconds_run_ = engine.clock().time();
}

}  // namespace taxi
