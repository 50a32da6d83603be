/*
 * Drains the bar frame by frame while barflag, held in the shared run state, is true, and switches
 * panelObj on in each frame that finds the fill at exactly zero. The first frame sets waittime and
 * calls Reset; panel_fun refills the bar but leaves barflag as it is.
 */
#include "scenes/petrol_bar_controller.h"

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "scenes/bar_fill.h"

namespace {
constexpr float kSecondsOfDriving = 5.0f;
}

void PetrolBarController::describe(engine::TypeBuilder<PetrolBarController>& t) {
  t.field("bar", &PetrolBarController::bar);
  t.field("panelObj", &PetrolBarController::panelObj);
  t.action("Reset", &PetrolBarController::Reset);
  t.action("panel_fun", &PetrolBarController::panel_fun);
  t.require_set(&PetrolBarController::bar);
}

void PetrolBarController::on_first_frame() {
  barflag = false;
  waittime = kSecondsOfDriving;
  Reset();
}

void PetrolBarController::on_frame() {
  engine::UiImage& gauge = *bar;
  if (barflag && gauge.fill_amount() >= 0.0f) {
    gauge.set_fill_amount(gauge.fill_amount() - scenes::bar_step(waittime, engine().clock().delta()));
    log("in petrol bar scene");
  }
  if (gauge.fill_amount() == 0.0f) {
    log("Here Implement petrol handler");
    if (panelObj) panelObj->set_active(true);
  }
}

void PetrolBarController::Reset() {
  barflag = false;
  bar->set_fill_amount(1.0f);
}

void PetrolBarController::panel_fun() {
  // Without the refill, the next on_frame would still find 0 and show the panel again.
  bar->set_fill_amount(1.0f);
  log("Here Implement petrol handler");
  if (panelObj) panelObj->set_active(false);
}
