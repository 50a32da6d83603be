#pragma once
// Calls the pointer and trigger moments of an object's components the way
// the engine does, inside its failure boundary, for tests that need no real
// pointer or physics.

#include <string>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "tests/support/test_world.h"

namespace taxi_test {

template <class F>
void each_live(engine::SceneObject& o, const char* moment, F&& f) {
  const auto comps = o.components();
  for (const auto& c : comps) {
    if (c->is_live()) o.engine().guard(c.get(), moment, [&] { f(*c); });
  }
}

inline void enter(TestWorld& w, const std::string& target, const std::string& tool) {
  engine::SceneObject& other = w.object(tool);
  each_live(w.object(target), "trigger entered", [&](engine::Component& c) { c.on_trigger_entered(other); });
}

inline void leave(TestWorld& w, const std::string& target, const std::string& tool) {
  engine::SceneObject& other = w.object(tool);
  each_live(w.object(target), "trigger left", [&](engine::Component& c) { c.on_trigger_left(other); });
}

inline void press(TestWorld& w, const std::string& id) {
  each_live(w.object(id), "pointer pressed", [](engine::Component& c) { c.on_pointer_pressed(); });
}
inline void drag(TestWorld& w, const std::string& id) {
  each_live(w.object(id), "pointer dragged", [](engine::Component& c) { c.on_pointer_dragged(); });
}
inline void release(TestWorld& w, const std::string& id) {
  each_live(w.object(id), "pointer released", [](engine::Component& c) { c.on_pointer_released(); });
}

}  // namespace taxi_test

#include "platform/input/input_queue.h"

namespace taxi_test {

// One frame with a scripted pointer event at a world point.
inline void pointer_frame(TestWorld& w, engine::PointerEvent::Kind kind, float x, float y) {
  pointer_frame(w.engine(), kind, {x, y});
}
inline void finger_down(TestWorld& w, float x, float y) { pointer_frame(w, engine::PointerEvent::Kind::Down, x, y); }
inline void finger_move(TestWorld& w, float x, float y) { pointer_frame(w, engine::PointerEvent::Kind::Move, x, y); }
inline void finger_up(TestWorld& w, float x, float y) { pointer_frame(w, engine::PointerEvent::Kind::Up, x, y); }

}  // namespace taxi_test
