/*
 * Shows a guiding hand once it is due and no drive button is held. bring_hand marks it due and
 * notes how many stops have been reached; on_frame retries until the hand is shown or the count
 * grows.
 */
#include "scenes/stop_hand.h"

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/game_scene.h"

namespace {
int stops_reached(const engine::Engine& e) {
  int n = 0;
  for (const CarTriggerScene* s : e.components_of<CarTriggerScene>()) n += s->has_arrived();
  return n;
}
}  // namespace

void StopHand::describe(engine::TypeBuilder<StopHand>& t) {
  t.field("hand", &StopHand::hand);
  t.state("due", &StopHand::due);
  t.state("stops_then", &StopHand::stops_then);
  t.action("bring_hand", &StopHand::bring_hand);
  t.require_set(&StopHand::hand);
  t.require_on_own_object<CarTriggerScene>("a road stop whose arrival brings the hand");
}

void StopHand::bring_hand() {
  due = true;
  stops_then = stops_reached(engine());
  show_if_let_go();
}

void StopHand::on_frame() {
  if (!due) return;
  // The next stop reached guides the child from there.
  if (stops_reached(engine()) > stops_then) {
    // Noted 2 and now 3 means another stop was reached: the hand is dropped unshown.
    due = false;
    return;
  }
  show_if_let_go();
}

void StopHand::show_if_let_go() {
  if (GameScene::drive_held()) return;
  due = false;
  if (hand) hand->set_active(true);
}
