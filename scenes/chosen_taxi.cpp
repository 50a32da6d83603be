/*
 * Puts one car's pictures, wheel places, sign and press box onto a fixed set of scene objects by
 * reading parallel lists at the car's number. on_created reads the shared choice once, so a later
 * change of SelectionScene::carvalue shows here only after another call to dress. The size checks
 * set up in describe match the range of indexes that dress can use.
 */
#include "scenes/chosen_taxi.h"

#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/selection_scene.h"

namespace {
// The z of the part's earlier local position is not kept: it becomes 0.
engine::Vec3 flat(const engine::Vec2& v) { return {v.x, v.y, 0.0f}; }
}  // namespace

void ChosenTaxi::describe(engine::TypeBuilder<ChosenTaxi>& t) {
  t.field("body", &ChosenTaxi::body);
  t.field("front", &ChosenTaxi::front);
  t.field("rear", &ChosenTaxi::rear);
  t.field("logo", &ChosenTaxi::logo);
  t.field("listofbody", &ChosenTaxi::listofbody);
  t.field("listoftyre", &ChosenTaxi::listoftyre);
  t.field("listoffront", &ChosenTaxi::listoffront);
  t.field("listofrear", &ChosenTaxi::listofrear);
  t.field("listoflogo", &ChosenTaxi::listoflogo);
  t.field("listoflogoscale", &ChosenTaxi::listoflogoscale);
  t.field("listofboxcenter", &ChosenTaxi::listofboxcenter);
  t.field("listofboxsize", &ChosenTaxi::listofboxsize);
  t.require_set(&ChosenTaxi::body);
  t.require_set(&ChosenTaxi::front);
  t.require_set(&ChosenTaxi::rear);
  t.require_set(&ChosenTaxi::logo);
  const auto nine = static_cast<std::size_t>(SelectionScene::kCars);
  // These five lists all hold Vec2, so one loop over member pointers covers them; the string and
  // float lists have other types and need their own calls.
  for (auto list : {&ChosenTaxi::listoffront, &ChosenTaxi::listofrear, &ChosenTaxi::listoflogo,
                    &ChosenTaxi::listofboxcenter, &ChosenTaxi::listofboxsize}) {
    t.require_min_size(list, nine);
  }
  t.require_min_size(&ChosenTaxi::listofbody, nine);
  t.require_min_size(&ChosenTaxi::listoftyre, nine);
  t.require_min_size(&ChosenTaxi::listoflogoscale, nine);
}

int ChosenTaxi::shown_car() {
  const int car = SelectionScene::carvalue;
  return car >= 0 && car < SelectionScene::kCars ? car : 0;
}

void ChosenTaxi::on_created() { dress(shown_car()); }

void ChosenTaxi::dress(int index) {
  // The range is tested again because dress is public and may get a number that never went through
  // shown_car. An index off the list falls back to the first car, not the nearest: 12 dresses car
  // 0, not car 8.
  const auto car = static_cast<std::size_t>(index >= 0 && index < SelectionScene::kCars ? index : 0);
  body->need<engine::SpriteRenderer>().sprite = listofbody.at(car);
  front->need<engine::SpriteRenderer>().sprite = listoftyre.at(car);
  rear->need<engine::SpriteRenderer>().sprite = listoftyre.at(car);
  front->set_local_position(flat(listoffront.at(car)));
  rear->set_local_position(flat(listofrear.at(car)));
  logo->set_local_position(flat(listoflogo.at(car)));
  const float s = listoflogoscale.at(car);
  logo->set_local_scale({s, s, 1.0f});
  // The box is optional and sits on this component's own object, not on body; without one the
  // picture is still fully dressed.
  if (auto* box = object().get<engine::BoxCollider>()) {
    const engine::Vec2 c = listofboxcenter.at(car);
    const engine::Vec2 size = listofboxsize.at(car);
    box->set_center({c.x, c.y, 0.0f});
    box->set_size({size.x, size.y, 1.0f});
  }
}
