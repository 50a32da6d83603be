// The fuel station as shipped: the chosen taxi stands at the pump with the
// nozzle in it, the bar fills only while the pump button is held, and the way
// on appears once the bar is full.

#include <gtest/gtest.h>

#include <string>

#include "platform/input/input_queue.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "scenes/selection_scene.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

struct Station : TestWorld {
  explicit Station(int car) {
    project() = engine::Project::load(TAXI_SOURCE_DIR "/assets");
    SelectionScene::carvalue = car;
    engine().load_scene_now("Scene1");
    for (const auto& p : engine().load_problems()) ADD_FAILURE() << p;
    frames(1);
  }
  void pointer(engine::PointerEvent::Kind kind, const std::string& at = "") { pointer_frame_on(engine(), kind, at); }
  void hold(const std::string& button) { pointer(engine::PointerEvent::Kind::Down, button); }
  void let_go() { pointer(engine::PointerEvent::Kind::Up); }
  float bar() { return component<engine::UiImage>("bar_fill").fill_amount(); }
  bool next_shown() {
    return object("next_holder/button").is_active_in_hierarchy() &&
           component<engine::UiButton>("next_holder/button").is_live();
  }
};

TEST(FuelStation, ShowsOnlyTheChosenTaxiWithTheNozzleInIt) {
  for (const int car : {0, 2, 5, 8}) {
    SCOPED_TRACE("car " + std::to_string(car));
    Station w(car);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(w.object("car" + std::to_string(i)).is_active_in_hierarchy(), i == car) << i;
    // The nozzle's tip (1.1 left of its centre) lies over the chosen body.
    const float tip = w.object("nozzle").world_position().x - 1.1f;
    const auto body = w.object("car" + std::to_string(car) + "/body").world_position();
    EXPECT_GT(tip, body.x);
    EXPECT_LT(tip, body.x + 2.7f);
    EXPECT_NEAR(w.object("nozzle").world_position().y, body.y, 0.4f);
    EXPECT_TRUE(w.errors().empty()) << w.errors().front();
  }
}

TEST(FuelStation, FillsTheBarOnlyWhileThePumpButtonIsHeldThenOffersTheWayOn) {
  Station w(3);
  EXPECT_EQ(w.bar(), 0.0f);
  EXPECT_FALSE(w.next_shown());
  w.hold("PumpButton");
  w.seconds(1.0);
  const float after_one = w.bar();
  EXPECT_NEAR(after_one, 1.0f / 3.0f, 0.02f);
  w.let_go();
  w.seconds(2.0);  // a pause keeps the fill and shows no way on
  EXPECT_NEAR(w.bar(), after_one, 0.01f);
  EXPECT_FALSE(w.next_shown());
  w.hold("PumpButton");
  w.seconds(1.9);
  EXPECT_LT(w.bar(), 1.0f);
  EXPECT_FALSE(w.next_shown());
  w.seconds(0.2);
  EXPECT_EQ(w.bar(), 1.0f);
  EXPECT_TRUE(w.next_shown());
  w.let_go();
  w.hold("NextButton");
  w.let_go();
  w.seconds(1.6);
  EXPECT_EQ(w.engine().scene_name(), "Reward");
  EXPECT_TRUE(w.errors().empty()) << w.errors().front();
}

}  // namespace
}  // namespace taxi_test
