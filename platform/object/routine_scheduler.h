#pragma once
// Runs the routines and delayed calls of all components, in the order they
// were started.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/clock.h"
#include "platform/time/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine's first segment at once; an exception in it is reported
  // through `report` like one in any later step.
  using Reporter = std::function<void(Component&, const char* moment, const std::exception_ptr&)>;
  void start(Component& owner, Routine routine, const Reporter& report);
  void call_later(Component& owner, std::string action, std::optional<int> arg, double seconds);

  // Ends every routine of this owner (its object was switched inactive or gone).
  void cancel_routines_of(const Component& owner);

  using Caller = std::function<void(Component&, const std::string& action, std::optional<int> arg)>;
  // Resumes due routines and fires due delayed calls.
  void run(const Reporter& report, const Caller& call);

  std::size_t routine_count() const;
  std::size_t delayed_call_count() const { return calls_.size(); }

 private:
  struct RoutineEntry {
    std::weak_ptr<Component> owner;
    Routine::Handle handle;
  };
  struct DelayedCall {
    std::weak_ptr<Component> owner;
    std::string action;
    std::optional<int> arg;
    double due;
  };
  bool step(RoutineEntry& e, const Reporter& report);  // false when finished
  const Clock& clock_;
  std::vector<RoutineEntry> routines_;
  std::vector<DelayedCall> calls_;
};

}  // namespace engine
