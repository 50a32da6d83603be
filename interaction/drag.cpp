/*
 * Moves a tool with the pointer and puts it back on release. The press records position, rotation
 * and, when a scale field is set, scale in the shared GameManager; the release reads them from
 * there. That record holds one origin at a time, so a press must be followed by its own release
 * before another tool is picked up. Both moments also walk the lists of scene elements, and their
 * order matters because a missing element ends the moment there.
 */
#include "interaction/drag.h"

#include "interaction/drag_support.h"
#include "interaction/game_manager.h"
#include "platform/input/pointer_system.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tween_system.h"

namespace {
constexpr float kLift = 0.2f;
const char* const kHeldLayer = "layer1";
const char* const kRestLayer = "Default";

// Adds to the current local y and flattens local z, so it must follow a fresh position or the lift
// would pile up.
void lift(engine::SceneObject& o) {
  const engine::Vec3 p = o.local_position();
  o.set_local_position({p.x, p.y + kLift, 0.0f});
}
}  // namespace

void Drag::describe(engine::TypeBuilder<Drag>& t) {
  t.state("screenPoint", &Drag::screenPoint);
  t.state("offset", &Drag::offset);
  t.field("ActionDownEvent", &Drag::ActionDownEvent);
  t.field("ActionMoveEvent", &Drag::ActionMoveEvent);
  t.field("ActionUpEvent", &Drag::ActionUpEvent);
  // The tool's box while it rests and while it is held: a box collider's bounds.
  t.field("box_center", &Drag::box_center, engine::kPlace);
  t.field("box_size", &Drag::box_size, interaction::kBoxSize);
  t.field("box_center2", &Drag::box_center2, engine::kPlace);
  t.field("box_size2", &Drag::box_size2, interaction::kBoxSize);
  t.field("scale_val", &Drag::scale_val);
  t.field("scale_Addval", &Drag::scale_Addval);
  t.field("listofSortingOrder", &Drag::listofSortingOrder);
  t.field("listofbc_true", &Drag::listofbc_true);
  t.field("listofbc_false", &Drag::listofbc_false);
  t.field("listofanimefun", &Drag::listofanimefun);
  t.field("listofhand_true", &Drag::listofhand_true);
  t.field("listofhand_false", &Drag::listofhand_false);
  t.field("listofScale_Stop", &Drag::listofScale_Stop);
  t.field("listofaudio", &Drag::listofaudio);
  t.field("listofparticle", &Drag::listofparticle);
  t.field("listofaudio_false", &Drag::listofaudio_false);
  t.field("layername", &Drag::layername);
  t.field("rotation_flag", &Drag::rotation_flag);
  t.field("rect", &Drag::rect);
  // The pointer reaches a tool through its collider; the held swap resizes it.
  t.require_on_own_object<engine::BoxCollider>("a dragged tool");
}

void Drag::on_pointer_pressed() {
  engine::SceneObject& tool = object();
  // Taken before the lift, so the offset does not contain it. With a still pointer, an unparented
  // tool at y 1.0 is lifted to 1.2, and a drag sets 1.0 again and lifts it to 1.2.
  offset = tool.world_position() - interaction::pointer_world_point(engine(), screenPoint.z);
  engine::pointer(engine()).set_cursor_visible(true);
  ActionDownEvent.raise();

  GameManager& origin = GameManager::Instance();
  // Recorded after the down event but before the lift, so the release returns the tool to its
  // unlifted place.
  origin.is_old_position = tool.world_position();
  origin.is_old_rotation = tool.world_euler();
  lift(tool);
  // With the scroll view off, the same finger movement cannot scroll it while the tool is held.
  if (rect) rect->set_enabled(false);
  if (interaction::uses_held_collider(box_center2, box_size2)) interaction::set_box(tool, box_center2, box_size2);
  // A zero value means the press leaves the scale alone. The depth scale is kept here, while the
  // release writes 0 for it.
  if (!scale_val.is_zero()) {
    origin.is_old_scale = tool.local_scale();
    tool.set_local_scale({scale_val.x, scale_val.y, tool.local_scale().z});
  }
  if (!scale_Addval.is_zero()) {
    origin.is_old_scale = tool.local_scale();
    const engine::Vec3 s = tool.local_scale();
    // This one adds to the scale instead of replacing it: 1.0 with 0.2 added gives 1.2.
    tool.set_local_scale({s.x + scale_Addval.x, s.y + scale_Addval.y, 0.0f});
  }
  if (rotation_flag) tool.set_local_euler({0.0f, 0.0f, 0.0f});
  for (auto& a : listofanimefun) a.set_enabled(true);

  auto& tweens = engine::tweens(engine());
  if (interaction::has_idle_tween(tool)) tweens.pause_all(tool);
  for (auto& o : listofScale_Stop) tweens.pause_all(o);
  const std::string layer = layername.empty() ? std::string(kHeldLayer) : layername;
  for (auto& s : listofSortingOrder) s.sorting_layer = layer;
  for (auto& b : listofbc_true) b.set_enabled(true);
  // The box is optional for these objects; an idle tween is paused whether or not there is one.
  for (auto& o : listofbc_false) {
    if (auto* box = o.get<engine::BoxCollider>()) box->set_enabled(false);
    if (interaction::has_idle_tween(o)) tweens.pause_all(o);
  }
  for (auto& h : listofhand_true) h.set_enabled(true);
  for (auto& h : listofhand_false) h.set_enabled(false);
  for (auto& p : listofparticle) p.play();
  for (auto& a : listofaudio) a.play();
  // Despite its ending, this list is started by the press and stopped by the release; listofaudio
  // is left to play out.
  for (auto& a : listofaudio_false) a.play();
}

void Drag::on_pointer_dragged() {
  engine::SceneObject& tool = object();
  tool.set_world_position(interaction::pointer_world_point(engine(), screenPoint.z) + offset);
  lift(tool);
  ActionMoveEvent.raise();
}

void Drag::on_pointer_released() {
  engine::SceneObject& tool = object();
  engine::pointer(engine()).set_cursor_visible(true);
  // Raised while the tool still stands where it was dropped, before the jump back.
  ActionUpEvent.raise();

  const GameManager& origin = GameManager::Instance();
  tool.set_world_position(origin.is_old_position);
  if (rotation_flag) tool.set_world_euler(origin.is_old_rotation);
  if (rect) rect->set_enabled(true);
  // The resting box comes from these fields and not from the collider's state before the press, so
  // they must describe the box the tool rests with.
  if (interaction::uses_held_collider(box_center2, box_size2)) interaction::set_box(tool, box_center, box_size);

  auto& tweens = engine::tweens(engine());
  if (interaction::has_idle_tween(tool)) tweens.resume_all(tool);
  for (auto& a : listofanimefun) a.set_enabled(false);
  for (auto& p : listofparticle) p.stop();
  for (auto& a : listofaudio_false) a.stop();
  for (auto& h : listofhand_true) h.set_enabled(false);
  // Either scale value restores the stored scale, flat in z.
  if (!scale_val.is_zero()) tool.set_local_scale({origin.is_old_scale.x, origin.is_old_scale.y, 0.0f});
  if (!scale_Addval.is_zero()) tool.set_local_scale({origin.is_old_scale.x, origin.is_old_scale.y, 0.0f});
  for (auto& o : listofScale_Stop) tweens.resume_all(o);
  // The earlier layer is not stored, so sprites in this list come to rest in this layer whatever
  // they had before.
  for (auto& s : listofSortingOrder) s.sorting_layer = kRestLayer;
  for (auto& o : listofbc_false) {
    if (auto* box = o.get<engine::BoxCollider>()) box->set_enabled(true);
    if (interaction::has_idle_tween(o)) tweens.resume_all(o);
  }
  for (auto& h : listofhand_false) h.set_enabled(true);
}
