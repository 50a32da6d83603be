/*
 * Steps the wash scene through its phases. The first frame zeroes the shared step counter and
 * shows the car chosen in SelectionScene; after that on_frame polls the counter and acts on five
 * fixed values. It raises the counter by one as it acts, so a value is handled once, and the moves
 * between those values must come from outside this class. Opening a bar step needs the shared bar
 * flags cleared, which on_frame and open_bar_step do between them.
 */
#include "scenes/scene3.h"

#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/bar_obj.h"
#include "scenes/scene_access.h"
#include "scenes/selection_scene.h"
#include "shared/run_values.h"

void Scene3::describe(engine::TypeBuilder<Scene3>& t) {
  t.field("listofcar", &Scene3::listofcar);
  t.field("listoftool", &Scene3::listoftool);
  t.field("listofdirtObj", &Scene3::listofdirtObj);
  t.field("listofdirt3", &Scene3::listofdirt3);
  t.field("listofthings", &Scene3::listofthings);
  // The lists are indexed with fixed or chosen numbers at run time, so the sizes are checked here:
  // carvalue runs from 0 to 8 and needs nine cars.
  t.require_min_size(&Scene3::listofcar, SelectionScene::kCars);
  t.require_min_size(&Scene3::listoftool, 2);
  t.require_min_size(&Scene3::listofdirtObj, 2);
  t.require_min_size(&Scene3::listofthings, 7);
  t.require_element_has<engine::SpriteRenderer>(&Scene3::listofthings, 1);
  t.require_element_has<engine::SpriteRenderer>(&Scene3::listofthings, 2);
  t.require_element_has<engine::AnimController>(&Scene3::listofthings, 4);
  t.require_element_has<engine::AudioSource>(&Scene3::listofthings, 6);
  t.require([](const Scene3&, engine::CheckReport& r) {
    // The controller empties the bar through barObj::instance at step 2.
    int bars = 0;
    for (const engine::SceneObject* o : r.objects()) bars += static_cast<int>(o->get_all<barObj>().size());
    if (bars != 1) r.fail("listofthings", "the wash scene needs exactly one barObj, has " + std::to_string(bars));
  });
}

void Scene3::on_first_frame() {
  TriggerScriptValues::val = 0;
  scenes::set_all_active(listofcar, false);
  count = SelectionScene::carvalue;
  listofcar.at(engine::list_index(count)).set_active(true);
  log("Select Car Here");
}

void Scene3::on_frame() {
  const int step = TriggerScriptValues::val;
  if (step != 2 && step != 16 && step != 56 && step != 84 && step != 92) return;
  // Moves on before the work below: at 16 the counter becomes 17, so the next frame returns early
  // instead of opening the bar step again.
  TriggerScriptValues::val = step + 1;
  barObjValues::barflag = false;
  log("Trigger Value =" + engine::fmt(TriggerScriptValues::val));
  switch (step) {
    case 2:
      listofthings.at(5).set_active(false);
      listoftool.at(0).set_active(false);
      listofdirtObj.at(0).set_active(false);
      listoftool.at(1).set_active(true);
      listofdirtObj.at(1).set_active(true);
      scenes::restart_animation(listofthings.at(4).need<engine::AnimController>(), "mainanime0");
      listofthings.at(1).need<engine::SpriteRenderer>().set_enabled(false);
      listofthings.at(2).need<engine::SpriteRenderer>().set_enabled(false);
      barObj::instance->Reset();
      break;
    case 56:
      listofthings.at(6).need<engine::AudioSource>().set_enabled(false);
      open_bar_step();
      scenes::set_all_active(listofdirt3, false);
      break;
    default:  // 16, 84 and 92
      open_bar_step();
      break;
  }
}

void Scene3::open_bar_step() {
  // Cleared so that the first entry of this new bar step counts again.
  TriggerScriptExtraValues::barflaghandle = false;
  listofthings.at(0).set_active(true);
}
