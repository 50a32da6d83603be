/*
 * Writes a suspending routine's wait into its promise state, stamped with the current frame.
 */
#include "platform/time/routine.h"

#include "platform/time/clock.h"

namespace engine {

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  RoutineState& s = h.promise().state;
  s.wait_frame = false;
  // With scheduled at 5 and a wait of 2, due is 7 even if the clock already reads 5.01.
  s.due = s.scheduled + seconds;
  s.suspended_frame = s.clock->frame();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  RoutineState& s = h.promise().state;
  s.wait_frame = true;
  s.suspended_frame = s.clock->frame();
}

}  // namespace engine
