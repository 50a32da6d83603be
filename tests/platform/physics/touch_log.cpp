/*
 * Turns the trigger and pointer callbacks of an object into log lines such as "Soap entered Car",
 * which tests compare in order. Fields set from the scene can narrow the 2D lines or make the
 * object follow the pointer. Following relies on a press coming first, since the press stores the
 * offset that each drag adds.
 */
#include "tests/platform/physics/touch_log.h"

#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_registry.h"
#include "platform/physics/physics_shape.h"

namespace taxi_test {

void TouchLog::describe(engine::TypeBuilder<TouchLog>& t) {
  t.field("follow", &TouchLog::follow);
  t.field("log_drags", &TouchLog::log_drags);
  t.field("only", &TouchLog::only);
  t.field("disable_other", &TouchLog::disable_other);
}

void TouchLog::on_trigger_entered(engine::SceneObject& other) { log(object().name() + " entered " + other.name()); }
void TouchLog::on_trigger_left(engine::SceneObject& other) { log(object().name() + " left " + other.name()); }

void TouchLog::on_trigger_entered_2d(engine::SceneObject& other) {
  if (!only.empty() && other.name() != only) return;
  log(object().name() + " entered 2d " + other.name());
  if (disable_other) {
    if (auto* box = other.get<engine::PhysicsBox>()) box->set_enabled(false);
  }
}

// With `only` set no 2D exit is logged, not even that of the named object.
void TouchLog::on_trigger_left_2d(engine::SceneObject& other) {
  if (!only.empty()) return;
  log(object().name() + " left 2d " + other.name());
}

void TouchLog::on_pointer_pressed() {
  log(object().name() + " pressed");
  // Keeps the grip point: an object at x = -4 pressed at -3.8 stores -0.2, so the first drag does
  // not make it jump.
  if (follow) offset_ = object().world_position() - engine::pointer(engine()).world_point(engine());
}

void TouchLog::on_pointer_dragged() {
  if (log_drags) log(object().name() + " dragged");
  if (follow) object().set_world_position(engine::pointer(engine()).world_point(engine()) + offset_);
}

void TouchLog::on_pointer_released() { log(object().name() + " released"); }

void register_touch_log(engine::TypeRegistry& r) { r.add<TouchLog>("TouchLog"); }

}  // namespace taxi_test
