/*
 * Shows the chosen car, copies its part pictures into the scroller, and then watches the shared
 * counter TriggerScriptValues::val on every frame. This code only clears and compares the counter;
 * the steps are counted elsewhere. When the counter equals the car's end value, on_frame clears
 * it, hides listofthings[2] for the cars that want this, and starts next_fun, which restarts the
 * closing animation.
 */
#include "scenes/scene2.h"

#include "platform/anim/anim_controller.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/ui_rect.h"
#include "scenes/scene_access.h"
#include "scenes/selection_scene.h"
#include "shared/run_values.h"

void Scene2::describe(engine::TypeBuilder<Scene2>& t) {
  t.field("listofScrolbar", &Scene2::listofScrolbar);
  t.field("listofcarpart0", &Scene2::listofcarpart0);
  t.field("listofcarpart1", &Scene2::listofcarpart1);
  t.field("listofcarpart2", &Scene2::listofcarpart2);
  t.field("listofcarpart3", &Scene2::listofcarpart3);
  t.field("listofcarpart4", &Scene2::listofcarpart4);
  t.field("listofcarpart5", &Scene2::listofcarpart5);
  t.field("listofcarpart6", &Scene2::listofcarpart6);
  t.field("listofcarpart7", &Scene2::listofcarpart7);
  t.field("listofcarpart8", &Scene2::listofcarpart8);
  t.field("listofcar", &Scene2::listofcar);
  t.field("listofcarphysics", &Scene2::listofcarphysics);
  t.field("listofthings", &Scene2::listofthings);
  t.require_min_size(&Scene2::listofthings, 4);
  t.require_element_has<engine::UiRect>(&Scene2::listofthings, 1);
  t.require_element_has<engine::AnimController>(&Scene2::listofthings, 3);
  t.require_min_size(&Scene2::listofcar, SelectionScene::kCars);
  t.require_min_size(&Scene2::listofcarphysics, SelectionScene::kCars);
  t.require_each_has<engine::SpriteRenderer>(&Scene2::listofScrolbar);
  t.require([](const Scene2& s, engine::CheckReport& r) {
    for (int car = 0; car < SelectionScene::kCars; ++car) {
      const auto& parts = *s.parts_of(car);
      const std::string name = "listofcarpart" + std::to_string(car);
      for (std::size_t i = 0; i < parts.size(); ++i) {
        const engine::SceneObject* p = parts.get(i);
        if (p && !p->has<engine::SpriteRenderer>()) {
          r.fail(name, "entry " + std::to_string(i) + " ('" + p->data_id() + "') needs a SpriteRenderer");
        }
      }
      // dress_scroller writes part i into scroller entry i, so a car may have fewer parts than
      // there are entries, but not more. With an empty scroller it is not called, and the sizes do
      // not matter.
      if (!s.listofScrolbar.empty() && parts.size() > s.listofScrolbar.size()) {
        r.fail(name, "has " + std::to_string(parts.size()) + " parts but the scroller only " +
                         std::to_string(s.listofScrolbar.size()) + " entries");
      }
    }
  });
}

// The numbers are fixed here and not taken from the part lists, so changing a list does not move
// the end: car 3 ends at 7 and car 6 at 11. For an index without a number on_frame returns early
// on every frame.
std::optional<int> Scene2::end_value(int car) {
  switch (car) {
    case 0:
    case 1:
    case 2:
    case 7: return 8;
    case 3: return 7;
    case 4:
    case 5:
    case 9: return 9;
    case 6: return 11;
    case 8: return 10;
    default: return std::nullopt;
  }
}

// Cars 6 and 8 do end, at 11 and 10, but leave listofthings[2] as it is.
bool Scene2::hides_at_end(int car) { return end_value(car).has_value() && car != 6 && car != 8; }

const engine::RefList<engine::SceneObject>* Scene2::parts_of(int car) const {
  const engine::RefList<engine::SceneObject>* lists[] = {&listofcarpart0, &listofcarpart1, &listofcarpart2,
                                                         &listofcarpart3, &listofcarpart4, &listofcarpart5,
                                                         &listofcarpart6, &listofcarpart7, &listofcarpart8};
  // Must come before the lookup, as the array holds one list per valid index. on_created skips the
  // scroller when it gets null.
  if (car < 0 || car >= SelectionScene::kCars) return nullptr;
  return lists[car];
}

void Scene2::on_created() {
  // The counter is shared with other scenes, so a value left from one of them would count towards
  // this car's end.
  TriggerScriptValues::val = 0;
  count = SelectionScene::carvalue;
  log("Car Selection Value here");
  scenes::set_all_active(listofcar, false);
  listofcar.at(engine::list_index(count)).set_active(true);
  scenes::set_all_active(listofcarphysics, false);
  listofcarphysics.at(engine::list_index(count)).set_active(true);
  const auto* parts = parts_of(count);
  if (parts && !listofScrolbar.empty()) dress_scroller(*parts);
}

void Scene2::dress_scroller(const engine::RefList<engine::SceneObject>& parts) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    listofScrolbar.at(i).need<engine::SpriteRenderer>().sprite =
        parts.at(i).need<engine::SpriteRenderer>().sprite;
  }
  // Entries beyond the car's parts are destroyed and the content shrinks to match. With 12 entries
  // and 8 parts, four go and the height drops by 4 * 150 = 600.
  for (std::size_t i = parts.size(); i < listofScrolbar.size(); ++i) {
    engine().destroy(listofScrolbar.at(i));
    auto& content = listofthings.at(1).need<engine::UiRect>();
    content.set_size({content.size.x, content.size.y - kEntryHeight});
  }
}

void Scene2::on_frame() {
  const std::optional<int> end = end_value(count);
  if (!end || TriggerScriptValues::val != *end) return;
  // Cleared at once, since the next frame would otherwise match again and start a second next_fun.
  TriggerScriptValues::val = 0;
  if (hides_at_end(count)) listofthings.at(2).set_active(false);
  log("Next Step ");
  start_routine(next_fun());
}

engine::Routine Scene2::next_fun() {
  scenes::restart_animation(listofthings.at(3).need<engine::AnimController>(), "maincam1");
  co_await engine::next_frame();
}
