/*
 * Sets up the customer scene when created: one random background, one random customer on a looping
 * walk, and a timed routine that brings up the button. The button's action, charbtn_fun, then
 * switches the button off and plays the reaction. An empty list of backgrounds or customers is
 * skipped.
 */
#include "scenes/char_handle.h"

#include "platform/anim/anim_controller.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_button.h"
#include "scenes/scene_access.h"

namespace {
constexpr float kWalkToX = 1100.0f;
constexpr float kWalkSpeed = 1.0f;  // units per second
constexpr double kRevealSeconds = 4.0;
}  // namespace

void CharHandle::describe(engine::TypeBuilder<CharHandle>& t) {
  t.field("listofchar", &CharHandle::listofchar);
  t.field("listofbg", &CharHandle::listofbg);
  t.field("listofthings", &CharHandle::listofthings);
  t.action("charbtn_fun", &CharHandle::charbtn_fun);
  // The highest position used is 4, hence five elements.
  t.require_min_size(&CharHandle::listofthings, 5);
  t.require_element_has<engine::AnimController>(&CharHandle::listofthings, 0);
  t.require_element_has<engine::UiButton>(&CharHandle::listofthings, 1);
}

engine::SceneObject& CharHandle::show_one_at_random(const engine::RefList<engine::SceneObject>& list) {
  scenes::set_all_active(list, false);
  // The last entry is never drawn; a list of one gives 0.
  const int last = static_cast<int>(list.size()) - 2;
  engine::SceneObject& chosen = list.at(engine::list_index(engine().random().range(0, last)));
  chosen.set_active(true);
  return chosen;
}

void CharHandle::on_created() {
  if (!listofbg.empty()) show_one_at_random(listofbg);
  if (!listofchar.empty()) {
    engine::SceneObject& walker = show_one_at_random(listofchar);
    engine::TweenSettings walk;
    walk.duration = kWalkSpeed;
    // With by_speed the duration is read as units per second, so a walk from x = 0 to 1100 takes
    // 1100 s.
    walk.by_speed = true;
    walk.ease = engine::Ease::Linear;
    walk.loop = engine::LoopMode::Loop;
    // Only the x axis is moved, so the zeros for y and z do not pull the walker there.
    engine::tweens(engine()).move_to(walker, {kWalkToX, 0.0f, 0.0f}, engine::Axes{true, false, false},
                                     engine::Space::World, walk);
  }
  start_routine(reveal());
}

engine::Routine CharHandle::reveal() {
  co_await engine::wait_seconds(kRevealSeconds);
  listofthings.at(1).set_active(true);
  listofthings.at(3).set_active(true);
  listofthings.at(4).set_active(true);
}

void CharHandle::charbtn_fun() {
  // With the button off, a second press does not restart the reaction.
  listofthings.at(1).need<engine::UiButton>().set_enabled(false);
  listofthings.at(4).set_active(false);
  scenes::restart_animation(listofthings.at(0).need<engine::AnimController>(), "custermer0");
}
