/*
 * Runs the car choice: two paging actions move a shared index through the cars, and a third stores
 * the index as the choice. Each page turn goes through show_car, which swaps the visible car and
 * its coin label and then calls coinCheck. The coin total is loaded from the settings on the first
 * frame and written back by every coinCheck, so loading has to come first. The index and the
 * choice live in run_state, not in the component.
 */
#include "scenes/selection_scene.h"

#include <cctype>
#include <charconv>

#include "platform/anim/anim_controller.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/settings/settings_store.h"
#include "scenes/scene_access.h"

namespace {

constexpr const char* kCoinKey = "coinvalue";
// The last valid index, one less than SelectionScene::kCars; the two must change together.
constexpr int kLastCar = 8;

// A whole decimal number, with an optional sign and surrounding spaces.
int parse_whole_number(const std::string& text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  // std::from_chars takes a minus sign but no plus, so a plus is stepped over here.
  if (b < e && text[b] == '+') ++b;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, value);
  // The end test refuses leftovers: " +250 " gives 250, while "12a" stops at the a and fails.
  // Empty text and a number too large for an int fail as well.
  if (b == e || ec != std::errc() || end != text.data() + e) {
    throw engine::StepFailure("txt0: '" + text + "' is not a whole number");
  }
  return value;
}

}  // namespace

void SelectionScene::describe(engine::TypeBuilder<SelectionScene>& t) {
  t.field("listofcar", &SelectionScene::listofcar);
  t.field("listofcoin", &SelectionScene::listofcoin);
  t.field("listofthings", &SelectionScene::listofthings);
  t.field("txt0", &SelectionScene::txt0);
  t.field("txt1", &SelectionScene::txt1);
  t.state("btncointxt", &SelectionScene::btncointxt);
  t.state("cointxt", &SelectionScene::cointxt);
  t.action("btnright_fun", &SelectionScene::btnright_fun);
  t.action("btnleft_fun", &SelectionScene::btnleft_fun);
  t.action("carbtn_fun", &SelectionScene::carbtn_fun);
  t.action("coinCheck", &SelectionScene::coinCheck);
  t.require_set(&SelectionScene::txt0);
  t.require_set(&SelectionScene::txt1);
  // Index 6, the coin label, is the highest one used below, hence seven entries.
  t.require_min_size(&SelectionScene::listofthings, 7);
  t.require_element_has<engine::AnimController>(&SelectionScene::listofthings, 3);
  t.require_element_has<engine::UiText>(&SelectionScene::listofthings, 6);
  t.require([](const SelectionScene& s, engine::CheckReport& r) {
    // Paging left from the first car jumps to index 8, and later scenes keep
    // nine entries per car: anything but nine cars breaks one of them.
    if (s.listofcar.size() != kCars) {
      r.fail("listofcar", "needs exactly " + std::to_string(kCars) + " cars, has " + std::to_string(s.listofcar.size()));
    }
    if (s.listofcoin.size() < s.listofcar.size()) {
      r.fail("listofcoin", "needs a coin label per car (" + std::to_string(s.listofcar.size()) + "), has " +
                               std::to_string(s.listofcoin.size()));
    }
  });
}

void SelectionScene::on_first_frame() {
  instance = this;
  count = 0;
  const int stored = engine().settings().get_int(kCoinKey);
  // Must run before coinCheck, which saves cointxt: the other way round the stored total would be
  // overwritten by the starting 0.
  cointxt += stored;
  txt1->text = engine::fmt(cointxt);
  log("Player Pref= " + engine::fmt(stored));
  log("cointx value=" + engine::fmt(cointxt));
  listofthings.at(6).need<engine::UiText>().text = listofcoin.at(engine::list_index(count));
  coinCheck();
}

void SelectionScene::coinCheck() {
  btncointxt = parse_whole_number(txt0->text);
  log("btncoin= " + engine::fmt(btncointxt));
  log("cointxt= " + engine::fmt(cointxt));
  listofthings.at(5).set_active(false);
  engine().settings().set_int(kCoinKey, cointxt);
  engine().settings().save();
}

void SelectionScene::btnright_fun() {
  // Counted wide, so no stored index can overflow on a page turn.
  const long long next = static_cast<long long>(count) + 1;
  log("Count=" + engine::fmt(next));
  const long long cars = static_cast<long long>(listofcar.size());
  // With nine cars, paging right from index 8 gives 9 and wraps to 0. A negative index left in the
  // shared state also lands on 0.
  count = (next < 1 || next >= cars) ? 0 : static_cast<int>(next);
  show_car(count, 1.0f);
}

void SelectionScene::btnleft_fun() {
  const long long next = static_cast<long long>(count) - 1;
  log("Count=" + engine::fmt(next));
  const long long cars = static_cast<long long>(listofcar.size());
  // Paging left from index 0 gives -1 and wraps to 8; an index beyond the list goes to 8 too.
  count = (next < 0 || next >= cars) ? kLastCar : static_cast<int>(next);
  show_car(count, 0.0f);
}

// Hides all cars before showing one, so the old index need not be known. The height differs by
// direction, 1 from the right button and 0 from the left; StageLanding then moves a car it lists
// to its standing height.
void SelectionScene::show_car(int index, float height) {
  scenes::set_all_active(listofcar, false);
  engine::SceneObject& car = listofcar.at(engine::list_index(index));
  car.set_world_position({0.0f, height, 0.0f});
  car.set_active(true);
  listofthings.at(6).need<engine::UiText>().text = listofcoin.at(engine::list_index(index));
  coinCheck();
}

void SelectionScene::carbtn_fun() {
  listofthings.at(0).set_active(false);
  listofthings.at(1).set_active(false);
  listofthings.at(2).set_active(false);
  log("Car Value=" + engine::fmt(count));
  // The shared index is checked again before it becomes the choice, so an index off the list
  // chooses car 0.
  const bool on_list = count >= 0 && static_cast<std::size_t>(count) < listofcar.size();
  carvalue = on_list ? count : 0;
  scenes::restart_animation(listofthings.at(3).need<engine::AnimController>(), "maincam1");
}
