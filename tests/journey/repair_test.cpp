// The repair of each of the nine taxis as the child plays it: every part is
// dragged from the scroller onto its place on the car, each place counts once
// and only its own part, the repair ends exactly once at the car's value, and
// the customer's goodbye follows.

#include <gtest/gtest.h>

#include "interaction/trigger_script.h"
#include "scenes/scene2.h"
#include "scenes/selection_scene.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

constexpr int kSlots = 11;

std::string part(int i) { return "Part" + std::to_string(i); }
std::string slot(int car, int i) { return "Car" + std::to_string(car) + "Slot" + std::to_string(i); }

int count_lines(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void start_repair(MenusRun& run, int car) {
  SelectionScene::carvalue = car;
  TriggerScript::val = 5;  // whatever the scene before left
  run.start("Scene2");
  run.frames(2);
}

TEST(RepairJourney, EachCarsPartsAreFittedOneByOneAndTheRepairEndsOnceBeforeTheCustomer) {
  for (int car = 0; car < SelectionScene::kCars; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    start_repair(run, car);
    const int parts = *Scene2::end_value(car);
    EXPECT_EQ(TriggerScript::val, 0);
    // Exactly one part in the scroller and one place on the car per counted value.
    for (int i = 0; i < kSlots; ++i) {
      EXPECT_EQ(run.shows(part(i)), i < parts) << part(i);
      EXPECT_EQ(run.shows(slot(car, i)), i < parts) << slot(car, i);
    }
    for (int other = 0; other < SelectionScene::kCars; ++other) {
      if (other != car) {
        EXPECT_FALSE(run.shows(slot(other, 0)));
      }
    }
    for (int i = 0; i < parts; ++i) {
      SCOPED_TRACE(part(i));
      ASSERT_TRUE(run.shows(part(i)));
      run.drag_onto(part(i), slot(car, i));
      EXPECT_FALSE(run.shows(part(i))) << "a fitted part leaves the scroller";
      if (i + 1 < parts) {
        EXPECT_EQ(TriggerScript::val, i + 1);
      }
    }
    EXPECT_EQ(TriggerScript::val, 0) << "the repair ended and set the counter back";
    EXPECT_EQ(count_lines(run.engine().log().lines(), "Next Step "), 1);
    EXPECT_EQ(run.shows("Scroller"), car == 6 || car == 8);
    const double took = run.seconds_until_scene("Customer", 5);
    EXPECT_EQ(run.scene(), "Customer");
    EXPECT_NEAR(took, 3.0, 0.15) << "the closing animation's event at 2 s, then one second";
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

TEST(RepairJourney, APlaceTakesOnlyItsOwnPartAndCountsItOnce) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  start_repair(run, 4);
  // Straight onto the front wheel's place, without passing the rear wheel's.
  auto jump = [&](const std::string& tool, const std::string& target) {
    run.pointer(engine::PointerEvent::Kind::Down, run.where(tool));
    run.pointer(engine::PointerEvent::Kind::Move, run.where(target));
    run.frames(2);
    run.pointer(engine::PointerEvent::Kind::Up, run.where(target));
  };
  jump(part(1), slot(4, 0));
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_TRUE(run.shows(part(1))) << "the wrong part goes home";
  run.drag_onto(part(0), slot(4, 0));
  EXPECT_EQ(TriggerScript::val, 1);
  // Other parts dropped on the fitted place: nothing counts again.
  for (int i = 1; i < 4; ++i) jump(part(i), slot(4, 0));
  EXPECT_EQ(TriggerScript::val, 1);
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

TEST(RepairJourney, APartScrolledOutOfSightIsReachedByScrollingTheList) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  start_repair(run, 6);
  // Eleven parts do not fit the view: the last one lies below it until the list scrolls.
  const float bottom_before = run.where(part(10)).y;
  const engine::Vec2 grip{run.where("PartsView").x + 1.2f, run.where("PartsView").y};
  run.pointer(engine::PointerEvent::Kind::Down, grip);
  run.pointer(engine::PointerEvent::Kind::Move, {grip.x, grip.y + 8});
  run.pointer(engine::PointerEvent::Kind::Up, {grip.x, grip.y + 8});
  EXPECT_GT(run.where(part(10)).y, bottom_before);
  run.drag_onto(part(10), slot(6, 10));
  EXPECT_EQ(TriggerScript::val, 1);
}

}  // namespace
}  // namespace taxi_test
