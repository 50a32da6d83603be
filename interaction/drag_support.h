#pragma once
// What both drag components and the trigger components share: the held
// collider swap, the idle-tween test and checked component lookups.

#include <string>

#include "platform/object/math.h"
#include "platform/object/scene_object.h"
#include "platform/object/step_failure.h"

namespace interaction {

// The object's first component of kind C; its absence stops the handler.
template <class C>
C& component_of(engine::SceneObject& o, const char* kind) {
  C* c = o.get<C>();
  if (!c) throw engine::StepFailure("object '" + o.name() + "' has no " + kind);
  return *c;
}

// The held values all exactly 0 mean the tool keeps its collider as it is.
inline bool uses_held_collider(const engine::Vec2& center2, const engine::Vec2& size2) {
  return !(center2.is_zero() && size2.is_zero());
}

// Gives the tool's own box collider this centre and size, both with depth 0.
void set_box(engine::SceneObject& tool, const engine::Vec2& center, const engine::Vec2& size);

// An object with an idle tween is one that carries a Scale_script.
bool has_idle_tween(const engine::SceneObject& o);

// The pointer's world point at depth z, through the main camera.
engine::Vec3 pointer_world_point(engine::Engine& e, float z);

}  // namespace interaction
