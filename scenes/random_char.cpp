/*
 * Picks one figure from listofchar by the customer index that RacingScene advanced, hides the rest
 * and dresses it for the trip's place. dress hands the picture, arm, wave and greeting to
 * whichever components the figure has, so a figure without one of them is still shown.
 */
#include "scenes/random_char.h"

#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/customer_cast.h"
#include "scenes/passenger_hello.h"
#include "scenes/racing_scene.h"
#include "scenes/scene_access.h"

namespace {
constexpr std::size_t kCustomers = 3;  // the customer index runs 0 to 2

// The figure's own picture on the shown one, and its arm on the child that
// carries an arm picture (the customer figure's waving arm).
void dress(engine::SceneObject& shown, const scenes::CustomerFigure& f) {
  if (auto* body = shown.get<engine::SpriteRenderer>()) body->sprite = std::string(f.sprite);
  for (engine::SceneObject* child : shown.children()) {
    auto* arm = child->get<engine::SpriteRenderer>();
    // The arm is known only by its picture's name, so a child picture not ending in "_arm" stays
    // as it is.
    if (arm && std::string_view(arm->sprite).ends_with("_arm")) arm->sprite = scenes::customer_arm(f);
  }
  if (auto* hello = shown.get<PassengerHello>()) {
    hello->wave = scenes::customer_wave(f);
    hello->greeting = std::string(f.greeting);
  }
}
}  // namespace

void RandomChar::describe(engine::TypeBuilder<RandomChar>& t) {
  t.field("listofchar", &RandomChar::listofchar);
  t.field("greeting", &RandomChar::greeting);
  t.require([](const RandomChar& c, engine::CheckReport& r) {
    // An empty list passes because on_first_frame then returns early; otherwise indices 0 to 2
    // must all exist, so two figures fail.
    if (!c.listofchar.empty() && c.listofchar.size() < kCustomers) {
      r.fail("listofchar", "needs a figure per customer (3), has " + std::to_string(c.listofchar.size()));
    }
  });
}

void RandomChar::on_first_frame() {
  // RacingScene::on_created must already have stepped this index, or the previous customer would
  // appear.
  count = RacingScene::charvalue;
  if (listofchar.empty()) return;
  scenes::set_all_active(listofchar, false);
  engine::SceneObject& shown = listofchar.at(engine::list_index(count));
  shown.set_active(true);
  const scenes::CustomerFigure& figure = scenes::customer_figure(scenes::trip_place(), count);
  dress(shown, figure);
  if (greeting) greeting->clip = std::string(figure.greeting);
  log("char value ==" + engine::fmt(count));
  if (scenes::first_showing_in_trip()) log("[trip] customer: " + std::string(figure.name));
}
