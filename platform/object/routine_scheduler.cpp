/*
 * Keeps coroutines and delayed calls for components and moves them on when run is called. A
 * routine takes its first step inside start and is listed only if it has more to do; run then
 * resumes the ones that are due and afterwards fires due calls. Owners are held weakly, so entries
 * of a destroyed component are dropped. The scheduler owns the coroutine frames, and an empty
 * handle marks an entry whose frame has been destroyed.
 */
#include "platform/object/routine_scheduler.h"

#include "platform/object/component.h"
#include "platform/object/scene_object.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : routines_) {
    if (e.handle) e.handle.destroy();
  }
}

void RoutineScheduler::start(Component& owner, Routine routine, const Reporter& report) {
  Routine::Handle h = routine.release();
  if (!h) return;
  // The state is filled in before the first step, since the routine's body may use it as soon as
  // it is resumed.
  RoutineState& s = h.promise().state;
  s.clock = &clock_;
  s.scheduled = clock_.time();
  RoutineEntry entry{std::static_pointer_cast<Component>(owner.shared_from_this()), h};
  if (step(entry, report)) routines_.push_back(entry);
}

void RoutineScheduler::call_later(Component& owner, std::string action, std::optional<int> arg,
                                  double seconds) {
  // The due time is fixed now: 1.5 seconds asked for at time 10 gives 11.5. The owner must already
  // be held by a shared_ptr, or shared_from_this throws.
  calls_.push_back({std::static_pointer_cast<Component>(owner.shared_from_this()), std::move(action), arg,
                    clock_.time() + seconds});
}

std::size_t RoutineScheduler::routine_count() const {
  std::size_t n = 0;
  for (const auto& e : routines_) n += e.handle ? 1 : 0;
  return n;
}

void RoutineScheduler::cancel_routines_of(const Component& owner) {
  for (auto& e : routines_) {
    if (e.handle && e.owner.lock().get() == &owner) {
      e.handle.destroy();
      // The entry is emptied but not erased, because run may be walking the list by index; run
      // erases it later.
      e.handle = {};
    }
  }
}

bool RoutineScheduler::step(RoutineEntry& e, const Reporter& report) {
  e.handle.resume();
  // This state lives inside the coroutine frame, so the error must be reported and cleared before
  // destroy.
  RoutineState& s = e.handle.promise().state;
  if (s.error) {
    auto owner = e.owner.lock();
    if (owner) report(*owner, "routine", s.error);
    s.error = nullptr;
    e.handle.destroy();
    e.handle = {};
    return false;
  }
  if (e.handle.done()) {
    e.handle.destroy();
    e.handle = {};
    return false;
  }
  return true;
}

void RoutineScheduler::run(const Reporter& report, const Caller& call) {
  // Entries started while running were already stepped once; only those
  // present at the start of this phase are considered.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Works on a copy, because the step may start another routine and the push_back can move the
    // list's storage.
    RoutineEntry e = routines_[i];
    if (!e.handle) continue;
    auto owner = e.owner.lock();
    // An inactive object ends its routines for good; they don't pause. Delayed calls below have no
    // such check and still fire.
    if (!owner || owner->is_gone() || !owner->object().is_active_in_hierarchy()) {
      e.handle.destroy();
      routines_[i].handle = {};
      continue;
    }
    RoutineState& s = e.handle.promise().state;
    // A routine that suspended in this frame waits until the frame number has moved on.
    if (s.suspended_frame >= clock_.frame()) continue;
    if (s.wait_frame) {
      s.scheduled = clock_.time();
    } else {
      if (!clock_.reached(s.due)) continue;
      // Records the time it was due, not the time it was noticed: a wait due at 1.00 and reached
      // at 1.02 records 1.00.
      s.scheduled = s.due;
    }
    // step cleared just the copy's handle, so the list's own must be cleared as well.
    if (!step(e, report)) routines_[i].handle = {};
  }
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });

  const std::size_t call_count = calls_.size();
  std::vector<DelayedCall> due;
  std::vector<DelayedCall> kept;
  kept.reserve(calls_.size());
  for (std::size_t i = 0; i < call_count; ++i) {
    DelayedCall& c = calls_[i];
    auto owner = c.owner.lock();
    if (!owner || owner->is_gone()) continue;
    if (clock_.reached(c.due)) {
      due.push_back(std::move(c));
    } else {
      kept.push_back(std::move(c));
    }
  }
  // Calls scheduled by the calls below join the kept ones.
  for (std::size_t i = call_count; i < calls_.size(); ++i) kept.push_back(std::move(calls_[i]));
  calls_ = std::move(kept);
  // calls_ is already replaced here, so a call_later made by one of these waits for the next run,
  // even with no delay. The owner is checked again because an earlier call may have removed it.
  for (auto& c : due) {
    if (auto owner = c.owner.lock(); owner && !owner->is_gone()) call(*owner, c.action, c.arg);
  }
}

}  // namespace engine
