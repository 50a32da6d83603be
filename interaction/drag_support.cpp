/*
 * Wraps engine calls so that callers work with flat Vec2 boxes and a plain depth. set_box writes
 * to the collider on the tool itself, which must therefore carry one, and has_idle_tween tests for
 * the component, not for a running tween.
 */
#include "interaction/drag_support.h"

#include "interaction/scale_script.h"
#include "platform/input/pointer_system.h"
#include "platform/physics/box_collider.h"

namespace interaction {

void set_box(engine::SceneObject& tool, const engine::Vec2& center, const engine::Vec2& size) {
  auto& box = tool.need<engine::BoxCollider>();
  box.set_center({center.x, center.y, 0.0f});
  box.set_size({size.x, size.y, 0.0f});
}

bool has_idle_tween(const engine::SceneObject& o) { return o.has<Scale_script>(); }

engine::Vec3 pointer_world_point(engine::Engine& e, float z) { return engine::pointer(e).world_point(e, z); }

}  // namespace interaction
