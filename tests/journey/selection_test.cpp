// The car selection as the child plays it: nine taxis paged one at a time,
// the coin total and each car's coin label, and choosing car N leads on to
// the map after the camera's closing animation. Choosing spends nothing, so
// the label beside a car shows nothing: no number, and no coin beside it.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/frame_list.h"
#include "scenes/car_wheel_handler.h"
#include "scenes/selection_scene.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/drawn_now.h"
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

// Coin pictures on show.
int coin_pictures(MenusRun& run) {
  int n = 0;
  for (const auto& o : run.engine().objects()) {
    const auto* image = o->get<engine::UiImage>();
    if (o->is_active_in_hierarchy() && image && image->is_live() && image->sprite == "ui/coin") ++n;
  }
  return n;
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
      EXPECT_EQ(run.named("CoinLabel").get<engine::UiText>()->text, "");
      EXPECT_EQ(coin_pictures(run), 1) << "only the coin total's badge shows a coin";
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
  EXPECT_EQ(run.named("CoinLabel").get<engine::UiText>()->text, "");
  run.tap("RightButton");
  EXPECT_EQ(car_on_show(run), "0");
  run.tap("ChooseButton");
  EXPECT_EQ(SelectionScene::carvalue, 0);
}

// The total sits on a badge of its own, which the coin checks (they hide the
// scene's other badge) leave alone.
TEST(SelectionJourney, TheCoinTotalSitsOnItsOwnBadge) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.settings().set_int("coinvalue", 300);
  run.start("CarSelection");
  run.frames(2);
  run.tap("RightButton");
  const engine::SceneObject* badge = run.named("CoinTotal").parent();
  ASSERT_NE(badge, nullptr);
  const auto* image = badge->get<engine::UiImage>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, "ui/coin_badge");
  EXPECT_EQ(image->color.a, 1.0f) << "a solid badge, not a see-through plate";
  EXPECT_TRUE(badge->is_active_in_hierarchy());
  EXPECT_EQ(run.named("CoinTotal").get<engine::UiText>()->text, "300");
}

// The lowest drawn point of the car on show's tyres, and the top of the button below it.
float tyres_bottom(MenusRun& run) {
  taxi_test::DrawnNow list(run.engine());
  float bottom = 100.0f;
  for (const auto& item : list.items()) {
    if (taxi_test::shown_picture(item).rfind("cars/tyre_", 0) == 0) bottom = std::min(bottom, engine::bounds_of(item.quad).min.y);
  }
  return bottom;
}

// Every car, paged to from either side, stands on the stage: its tyres on the
// stage's top face (the background's ellipse, 676 to 786 px down the 1080 px
// picture), clear of the choose button below.
TEST(SelectionJourney, EveryCarStandsOnTheStageWhicheverWayItWasPagedTo) {
  constexpr float kFaceTop = (540.0f - 676.0f) / 100.0f, kFaceMiddle = (540.0f - 786.0f) / 100.0f;
  for (const char* way : {"RightButton", "LeftButton"}) {
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    run.start("CarSelection");
    run.frames(2);
    for (int k = 0; k < SelectionScene::kCars; ++k) {
      run.tap(way);
      run.seconds(0.6);
      SCOPED_TRACE(std::string(way) + " to car " + car_on_show(run));
      const float bottom = tyres_bottom(run);
      EXPECT_LT(bottom, kFaceTop - 0.3f) << "the car floats above the stage";
      EXPECT_GT(bottom, kFaceMiddle) << "the car sinks into the stage";
    }
  }
}

}  // namespace
}  // namespace taxi_test
