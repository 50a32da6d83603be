/*
 * Passes a component's requests on to its engine: noted changes, routines, delayed calls and log
 * lines. Setting fields or the enabled flag also works before the component has an object, and
 * then only records the state; routines, delayed calls and logging need the object.
 */
#include "platform/object/component.h"

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"

namespace engine {

Engine& Component::engine() const { return object_->engine(); }

const std::string& Component::type_name() const { return type_->name; }

// A component not yet given an object counts as gone too.
bool Component::is_gone() const { return removed_ || !object_ || object_->is_gone(); }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_) return;
  engine().note_change(*this);
  engine().on_enabled_changed(*this);
}

void Component::start_routine(Routine routine) {
  Engine& e = engine();
  // A routine's exception arrives here later and is reported against the component under the
  // moment's name.
  e.routines().start(*this, std::move(routine),
                     [&e](Component& c, const char* moment, const std::exception_ptr& error) {
                       try {
                         std::rethrow_exception(error);
                       } catch (const std::exception& ex) {
                         e.report_failure(&c, moment, ex.what());
                       }
                     });
}

void Component::call_later(const std::string& action, double seconds, std::optional<int> arg) {
  engine().routines().call_later(*this, action, arg, seconds);
}

void Component::fields_changed() {
  // Counted even without an object, so writes made before the component is added still show.
  ++field_writes_;
  if (object_) engine().note_change(*this);
}

void Component::log(const std::string& line) const { object_->engine().log().message(line); }

}  // namespace engine
