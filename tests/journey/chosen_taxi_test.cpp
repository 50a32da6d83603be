// The taxi the child chose is the one seen after the choice: in the garage,
// as the map's marker that jumps to the chosen place, and standing in the
// street at the goodbye. Before any choice the garage shows the yellow cab.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scenes/selection_scene.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// The car bodies drawn now.
std::set<std::string> bodies_drawn(MenusRun& run) {
  std::set<std::string> out;
  DrawnNow list(run.engine());
  for (const auto& item : list.items()) {
    const std::string picture(shown_picture(item));
    if (picture.rfind("cars/body_", 0) == 0) out.insert(picture);
  }
  return out;
}

void choose_car(MenusRun& run, int car) {
  run.start("CarSelection");
  run.frames(2);
  for (int k = 0; k < car; ++k) run.tap("RightButton");
  run.tap("ChooseButton");
  ASSERT_EQ(SelectionScene::carvalue, car);
}

TEST(ChosenTaxiJourney, BeforeAnyChoiceTheGarageShowsTheYellowCab) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.start("Garage");
  run.frames(2);
  EXPECT_EQ(bodies_drawn(run), std::set<std::string>{"cars/body_0"});
}

TEST(ChosenTaxiJourney, TheChosenTaxiIsInTheGarageOnTheMapAndAtTheGoodbye) {
  for (const int car : {0, 3, 5, 8}) {
    SCOPED_TRACE("car " + std::to_string(car));
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    choose_car(run, car);
    const std::set<std::string> chosen{"cars/body_" + std::to_string(car)};

    run.start("Garage");
    run.frames(2);
    EXPECT_EQ(bodies_drawn(run), chosen) << "garage";

    run.start("GameSelection");
    run.frames(2);
    EXPECT_TRUE(bodies_drawn(run).empty()) << "the marker shows only once a place is chosen";
    run.tap("Place_school");
    run.frames(2);
    ASSERT_TRUE(run.shows("Marker"));
    EXPECT_EQ(bodies_drawn(run), chosen) << "map";

    run.start("Customer");
    run.frames(2);
    EXPECT_EQ(bodies_drawn(run), chosen) << "goodbye";
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

}  // namespace
}  // namespace taxi_test
