/*
 * Runs the fuelling as a press and release pair around barflag. fueldown_fun starts the sound and
 * animation and raises the flag, on_frame then adds to the bar each frame, and fuelup_fun stops
 * all three. The tweens of listofthings[2] pause in between, and the fill survives a release, so
 * the next press carries on from it.
 */
#include "scenes/scene1.h"

#include "interaction/scale_script.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/check_report.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tween_system.h"
#include "scenes/bar_fill.h"
#include "scenes/scene_access.h"
#include "scenes/selection_scene.h"
#include "shared/run_values.h"

void Scene1::describe(engine::TypeBuilder<Scene1>& t) {
  t.field("listofcar", &Scene1::listofcar);
  t.field("listofthings", &Scene1::listofthings);
  t.field("bar", &Scene1::bar);
  t.field("waittime", &Scene1::waittime);
  t.state("animebool", &Scene1::animebool);
  t.action("petrol_fun", &Scene1::petrol_fun);
  t.action("fueldown_fun", &Scene1::fueldown_fun);
  t.action("fuelup_fun", &Scene1::fuelup_fun);
  t.require_set(&Scene1::bar);
  t.require_min_size(&Scene1::listofthings, 3);
  t.require_element_has<engine::AnimController>(&Scene1::listofthings, 0);
  t.require_element_has<engine::AudioSource>(&Scene1::listofthings, 1);
  t.require_min_size(&Scene1::listofcar, 9);
}

void Scene1::on_first_frame() {
  carcount = SelectionScene::carvalue;
  log("Car Value here");
  barflag = false;
  bar->set_fill_amount(0.0f);
  animebool = false;
  count = 1.0f;
  // Shared with other code through TriggerScriptValues, so it is cleared for each new start of the
  // scene.
  TriggerScriptValues::val = 0;
  scenes::set_all_active(listofcar, false);
  listofcar.at(engine::list_index(carcount)).set_active(true);
}

void Scene1::on_frame() {
  engine::UiImage& fuel = *bar;
  // count is the fill limit, set to 1 in on_first_frame.
  if (barflag && fuel.fill_amount() <= count) {
    fuel.set_fill_amount(fuel.fill_amount() + scenes::bar_step(waittime, engine().clock().delta()));
    log("in bar fill");
  }
}

void Scene1::petrol_fun() {
  scenes::restart_animation(listofthings.at(0).need<engine::AnimController>(), "maincam1");
}

void Scene1::fueldown_fun() {
  listofthings.at(1).need<engine::AudioSource>().play();
  auto& anim = listofthings.at(0).need<engine::AnimController>();
  // Only the first press rewinds and starts "maincam3". Later presses skip this and just enable
  // the controller that fuelup_fun disabled.
  if (!animebool) {
    animebool = true;
    anim.rebind();
    anim.play("maincam3");
  }
  barflag = true;
  anim.set_enabled(true);
  engine::SceneObject& idle = listofthings.at(2);
  // fuelup_fun makes the same Scale_script test, so whatever is paused here is resumed there.
  if (idle.has<Scale_script>()) engine::tweens(engine()).pause_all(idle);
}

void Scene1::fuelup_fun() {
  listofthings.at(0).need<engine::AnimController>().set_enabled(false);
  listofthings.at(1).need<engine::AudioSource>().stop();
  barflag = false;
  engine::SceneObject& idle = listofthings.at(2);
  if (idle.has<Scale_script>()) engine::tweens(engine()).resume_all(idle);
}
