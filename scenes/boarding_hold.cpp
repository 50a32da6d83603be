/*
 * Keeps the car waiting while the stop's arrival animation plays and the passenger is visible. The
 * answer is worked out afresh at each question; the frame step only remembers the last one, to
 * notice when the wait ends. The data check demands an animation state that exists and does not
 * loop, since its end is what frees the car.
 */
#include "scenes/boarding_hold.h"

#include "platform/anim/anim_controller.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/game_scene.h"

void BoardingHold::describe(engine::TypeBuilder<BoardingHold>& t) {
  t.field("passenger", &BoardingHold::passenger);
  t.field("hand", &BoardingHold::hand);
  t.state("held", &BoardingHold::held);
  t.require_set(&BoardingHold::passenger);
  t.require_on_own_object<CarTriggerScene>("a stop where someone gets in or out");
  // The wait lasts as long as the stop's animation: it must have one, and an end.
  t.require([](const BoardingHold& h, engine::CheckReport& r) {
    const CarTriggerScene* stop = h.stop();
    // The missing stop is already reported by the requirement above.
    if (!stop) return;
    const engine::SceneObject* shown = stop->animerebind.get();
    const auto* anim = shown ? shown->get<engine::AnimController>() : nullptr;
    if (!anim) {
      r.fail("object", "its CarTriggerScene needs an animerebind with an AnimController: the walk the car waits for");
      return;
    }
    const engine::AnimClip* clip = anim->states.find(stop->animename);
    if (!clip) {
      r.fail("object", "animerebind '" + shown->data_id() + "' has no state '" + stop->animename + "' to wait for");
    } else if (clip->loop) {
      r.fail("object", "state '" + stop->animename + "' of '" + shown->data_id() + "' loops: the car would wait for ever");
    }
  });
}

void BoardingHold::on_frame() {
  const bool now = holds_car();
  // Acts only on the frame where the wait turns from true to false, so a hand hidden later is not
  // shown again.
  if (held && !now && hand && !GameScene::drive_held()) hand->set_active(true);
  held = now;
}

const CarTriggerScene* BoardingHold::stop() const { return object().get<CarTriggerScene>(); }

bool BoardingHold::holds_car() const {
  // Each missing, hidden or inactive piece answers no, so the car is released rather than stuck.
  if (!is_live() || !passenger || !passenger->is_active_in_hierarchy()) return false;
  const CarTriggerScene* stop = this->stop();
  if (!stop || !stop->is_live() || !stop->has_arrived() || !stop->animerebind) return false;
  const engine::SceneObject& shown = *stop->animerebind;
  const auto* anim = shown.get<engine::AnimController>();
  // The state's name alone is not enough: is_holding() ends the wait even while that state is
  // still the current one.
  return shown.is_active_in_hierarchy() && anim && anim->is_live() && anim->current_state() == stop->animename &&
         !anim->is_holding();
}
