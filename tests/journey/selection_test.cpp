// The car selection as the child plays it: nine taxis paged one at a time,
// the coin total and each car's coin label, and choosing car N leads on to
// the map after the camera's closing animation.

#include <gtest/gtest.h>

#include "scenes/car_wheel_handler.h"
#include "scenes/selection_scene.h"
#include "platform/ui/ui_text.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

std::string car_on_show(MenusRun& run) {
  std::string shown;
  for (int c = 0; c < SelectionScene::kCars; ++c) {
    if (run.shows("Car" + std::to_string(c))) shown += std::to_string(c);
  }
  return shown;
}

TEST(SelectionJourney, PagingThroughTheNineCarsAndChoosingCarNLeadsToTheMap) {
  for (int chosen = 0; chosen < SelectionScene::kCars; ++chosen) {
    SCOPED_TRACE("car " + std::to_string(chosen));
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    run.settings().set_int("coinvalue", 50);
    run.start("CarSelection");
    run.frames(2);
    EXPECT_EQ(run.named("CoinTotal").get<engine::UiText>()->text, "50");
    EXPECT_EQ(car_on_show(run), "0");
    for (int k = 1; k <= chosen; ++k) {
      run.tap("RightButton");
      ASSERT_EQ(car_on_show(run), std::to_string(k));
      EXPECT_EQ(run.named("CoinLabel").get<engine::UiText>()->text, std::to_string(50 * k));
    }
    run.tap("ChooseButton");
    EXPECT_EQ(SelectionScene::carvalue, chosen);
    EXPECT_FALSE(run.shows("LeftButton"));
    EXPECT_FALSE(run.shows("RightButton"));
    EXPECT_FALSE(run.shows("ChooseButton"));
    run.frames(2);
    EXPECT_TRUE(run.named("Car" + std::to_string(chosen)).get<CarWheelHandler>()->is_live())
        << "the chosen taxi's wheels turn as it drives off";
    const double took = run.seconds_until_scene("GameSelection", 5);
    EXPECT_EQ(run.scene(), "GameSelection");
    EXPECT_NEAR(took, 2.5, 0.1) << "the camera's event at 1.5 s, then one second";
    EXPECT_EQ(run.settings().get_int("coinvalue"), 50);
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

TEST(SelectionJourney, PagingLeftFromTheFirstTaxiShowsTheLastAndBackAgain) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.start("CarSelection");
  run.frames(2);
  run.tap("LeftButton");
  EXPECT_EQ(car_on_show(run), "8");
  EXPECT_EQ(run.named("CoinLabel").get<engine::UiText>()->text, "400");
  run.tap("RightButton");
  EXPECT_EQ(car_on_show(run), "0");
  run.tap("ChooseButton");
  EXPECT_EQ(SelectionScene::carvalue, 0);
}

}  // namespace
}  // namespace taxi_test
