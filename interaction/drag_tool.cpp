/*
 * Holds the steps a press, drag and release have in common, leaving the tool's held place to
 * keep_held. grab must come before the first drag, since it sets the offset that the drag adds to
 * the pointer.
 */
#include "interaction/drag_tool.h"

#include "interaction/drag_support.h"
#include "interaction/game_manager.h"
#include "platform/input/pointer_system.h"
#include "platform/object/scene_object.h"

engine::SceneObject& DragTool::grab() {
  engine::SceneObject& tool = object();
  offset = tool.world_position() - interaction::pointer_world_point(engine(), screenPoint.z);
  engine::pointer(engine()).set_cursor_visible(true);
  ActionDownEvent.raise();

  GameManager& origin = GameManager::Instance();
  origin.is_old_position = tool.world_position();
  origin.is_old_rotation = tool.world_euler();
  return tool;
}

void DragTool::on_pointer_dragged() {
  engine::SceneObject& tool = object();
  tool.set_world_position(interaction::pointer_world_point(engine(), screenPoint.z) + offset);
  // Corrects the position just set, before the move event is raised.
  keep_held(tool);
  ActionMoveEvent.raise();
}

engine::SceneObject& DragTool::let_go() {
  engine::pointer(engine()).set_cursor_visible(true);
  ActionUpEvent.raise();
  return object();
}

void DragTool::use_held_collider(bool held) {
  // With no held box given, the resting values are not applied either.
  if (!interaction::uses_held_collider(box_center2, box_size2)) return;
  if (held) {
    interaction::set_box(object(), box_center2, box_size2);
  } else {
    interaction::set_box(object(), box_center, box_size);
  }
}
