/*
 * Shows or hides marks near a tool while the finger holds it. It keeps no memory of where the tool
 * has been: each frame tests the marks against the present working point, and a changed mark stays
 * so after the tool moves on.
 */
#include "scenes/tool_marks.h"

#include "platform/input/pointer_system.h"
#include "platform/object/scene_object.h"
#include "platform/view/sprite_renderer.h"

void ToolMarks::describe(engine::TypeBuilder<ToolMarks>& t) {
  t.field("tool", &ToolMarks::tool);
  t.field("marks", &ToolMarks::marks);
  t.field("offset", &ToolMarks::offset);
  t.field("reach", &ToolMarks::reach);
  t.field("lay", &ToolMarks::lay);
  t.require_each_has<engine::SpriteRenderer>(&ToolMarks::marks);
}

void ToolMarks::on_frame() {
  engine::PointerSystem& pointer = engine::pointer(engine());
  engine::SceneObject* held = tool.get();
  if (!held || !pointer.is_down() || pointer.pressed_object() != held || !held->is_active_in_hierarchy()) return;
  const engine::Vec3 middle = held->world_position();
  const engine::Vec2 at{middle.x + offset.x, middle.y + offset.y};
  for (engine::SceneObject& mark : marks) {
    const engine::Vec3 p = mark.world_position();
    const float dx = p.x - at.x, dy = p.y - at.y;
    // Compares squares to spare a root: at reach 0.6 the limit is 0.36, so a mark 0.3 and 0.5 away
    // (0.34) counts.
    if (dx * dx + dy * dy > reach * reach) continue;
    auto& look = mark.need<engine::SpriteRenderer>();
    if (look.is_enabled() != lay) look.set_enabled(lay);
  }
}
