#pragma once
// What both drag components and the trigger components share: the held
// collider swap and the idle-tween test.

#include <string>

#include "platform/object/math.h"
#include "platform/object/scene_object.h"
#include "platform/object/step_failure.h"
#include "platform/physics/physics_limits.h"

namespace interaction {

// A tool's box sizes: 0 (none given) or what the physics simulates.
inline constexpr engine::FieldRange kBoxSize{engine::kMinShapeSize, engine::kMaxShapeSize, true};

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
