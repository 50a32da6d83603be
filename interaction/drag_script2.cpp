/*
 * Lets a tool slide sideways under the pointer and glide back when released. The press stops a
 * running glide and records the tool's place in the shared GameManager; a drag takes the pointer's
 * position but restores the recorded height; the release starts a tween toward the recorded x. The
 * tween's id is kept in glide_ so that the next press can stop it. Helpers such as hands, sounds
 * and particles are switched on by the press and off by the release.
 */
#include "interaction/drag_script2.h"

#include "interaction/drag_support.h"
#include "interaction/game_manager.h"
#include "platform/input/pointer_system.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/tween_system.h"

namespace {
constexpr float kGlideSeconds = 1.0f;

// The press height, stored as a world y, is written as the local y.
void pin_height(engine::SceneObject& o, float y) { o.set_local_position({o.local_position().x, y, 0.0f}); }
}  // namespace

void DragScript2::describe(engine::TypeBuilder<DragScript2>& t) {
  t.state("screenPoint", &DragScript2::screenPoint);
  t.state("offset", &DragScript2::offset);
  t.field("ActionDownEvent", &DragScript2::ActionDownEvent);
  t.field("ActionMoveEvent", &DragScript2::ActionMoveEvent);
  t.field("ActionUpEvent", &DragScript2::ActionUpEvent);
  // The tool's box while it rests and while it is held: a box collider's bounds.
  t.field("box_center", &DragScript2::box_center, engine::kPlace);
  t.field("box_size", &DragScript2::box_size, interaction::kBoxSize);
  t.field("box_center2", &DragScript2::box_center2, engine::kPlace);
  t.field("box_size2", &DragScript2::box_size2, interaction::kBoxSize);
  t.field("listofanimefun", &DragScript2::listofanimefun);
  t.field("listofhand_true", &DragScript2::listofhand_true);
  t.field("listofScale_Stop", &DragScript2::listofScale_Stop);
  t.field("listofaudio_false", &DragScript2::listofaudio_false);
  t.field("listofparticle_false", &DragScript2::listofparticle_false);
  t.require_on_own_object<engine::BoxCollider>("a dragged tool");
}

void DragScript2::on_pointer_pressed() {
  engine::SceneObject& tool = object();
  auto& tweens = engine::tweens(engine());
  // A press during the glide takes the tool where it is; the glide would
  // otherwise pull it away from the finger.
  tweens.stop(glide_);
  offset = tool.world_position() - interaction::pointer_world_point(engine(), screenPoint.z);
  engine::pointer(engine()).set_cursor_visible(true);
  ActionDownEvent.raise();

  GameManager& origin = GameManager::Instance();
  // The origin is where this press found the tool. If it started at x 0 and is caught at x 1 while
  // gliding back, the next release returns it to 1.
  origin.is_old_position = tool.world_position();
  origin.is_old_rotation = tool.world_euler();
  pin_height(tool, origin.is_old_position.y);
  if (interaction::uses_held_collider(box_center2, box_size2)) interaction::set_box(tool, box_center2, box_size2);
  for (auto& a : listofanimefun) a.set_enabled(true);
  for (auto& h : listofhand_true) h.set_enabled(true);
  for (auto& o : listofScale_Stop) tweens.pause_all(o);
  // In these two `_false` lists the press starts the entries and the release stops them.
  for (auto& a : listofaudio_false) a.play();
  for (auto& p : listofparticle_false) p.play();
}

void DragScript2::on_pointer_dragged() {
  engine::SceneObject& tool = object();
  tool.set_world_position(interaction::pointer_world_point(engine(), screenPoint.z) + offset);
  // The line above also moved the tool vertically, so the height is put back before the move event
  // is raised.
  pin_height(tool, GameManager::Instance().is_old_position.y);
  ActionMoveEvent.raise();
}

void DragScript2::on_pointer_released() {
  engine::SceneObject& tool = object();
  engine::pointer(engine()).set_cursor_visible(true);
  ActionUpEvent.raise();

  auto& tweens = engine::tweens(engine());
  engine::TweenSettings glide;
  glide.duration = kGlideSeconds;
  glide.ease = engine::Ease::EaseOutExpo;
  glide.loop = engine::LoopMode::None;
  // Only the x axis is switched on, so the zeros given for y and z are not used and the tool keeps
  // its height during the glide.
  glide_ = tweens.move_to(tool, {GameManager::Instance().is_old_position.x, 0.0f, 0.0f}, engine::Axes{true, false, false},
                 engine::Space::World, glide);

  // The resting box and the idle tweens come back at once, while the glide still has its full
  // second to run, so the tool can be pressed again on its way.
  if (interaction::uses_held_collider(box_center2, box_size2)) interaction::set_box(tool, box_center, box_size);
  for (auto& a : listofanimefun) a.set_enabled(false);
  for (auto& h : listofhand_true) h.set_enabled(false);
  for (auto& o : listofScale_Stop) tweens.resume_all(o);
  for (auto& a : listofaudio_false) a.stop();
  for (auto& p : listofparticle_false) p.stop();
}
