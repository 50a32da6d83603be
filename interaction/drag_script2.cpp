#include "interaction/drag_script2.h"

#include "interaction/game_manager.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/tween_system.h"

namespace {
constexpr float kGlideSeconds = 1.0f;
}  // namespace

void DragScript2::describe(engine::TypeBuilder<DragScript2>& t) {
  describe_grip(t);
  t.field("listofanimefun", &DragScript2::listofanimefun);
  t.field("listofhand_true", &DragScript2::listofhand_true);
  t.field("listofScale_Stop", &DragScript2::listofScale_Stop);
  t.field("listofaudio_false", &DragScript2::listofaudio_false);
  t.field("listofparticle_false", &DragScript2::listofparticle_false);
  t.require_on_own_object<engine::BoxCollider>("a dragged tool");
}

// The press height, stored as a world y, is written as the local y.
void DragScript2::keep_held(engine::SceneObject& tool) {
  tool.set_local_position({tool.local_position().x, GameManager::Instance().is_old_position.y, 0.0f});
}

void DragScript2::on_pointer_pressed() {
  // A press during the glide takes the tool where it is; the glide would
  // otherwise pull it away from the finger.
  auto& tweens = engine::tweens(engine());
  tweens.stop(glide_);
  keep_held(grab());
  use_held_collider(true);
  for (auto& a : listofanimefun) a.set_enabled(true);
  for (auto& h : listofhand_true) h.set_enabled(true);
  for (auto& o : listofScale_Stop) tweens.pause_all(o);
  for (auto& a : listofaudio_false) a.play();
  for (auto& p : listofparticle_false) p.play();
}

void DragScript2::on_pointer_released() {
  engine::SceneObject& tool = let_go();
  engine::TweenSettings glide;
  glide.duration = kGlideSeconds;
  glide.ease = engine::Ease::EaseOutExpo;
  glide.loop = engine::LoopMode::None;
  auto& tweens = engine::tweens(engine());
  glide_ = tweens.move_to(tool, {GameManager::Instance().is_old_position.x, 0.0f, 0.0f},
                          engine::Axes{true, false, false}, engine::Space::World, glide);
  use_held_collider(false);
  for (auto& a : listofanimefun) a.set_enabled(false);
  for (auto& h : listofhand_true) h.set_enabled(false);
  for (auto& o : listofScale_Stop) tweens.resume_all(o);
  for (auto& a : listofaudio_false) a.stop();
  for (auto& p : listofparticle_false) p.stop();
}
