// The road's guiding hand: it comes with the drive buttons once the greeting
// is said, goes at the first press, and after each of the first two stops it
// comes back on the drive button, which the child is still holding, until
// the finger lets go and presses again; the car then drives on.

#include <gtest/gtest.h>

#include "scenes/car_trigger_scene.h"
#include "scenes/selection_scene.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

struct RoadRun : MenusRun {
  using MenusRun::MenusRun;
  bool arrived(const std::string& stop) {
    for (const auto& o : engine().objects()) {
      if (o->name() != stop) continue;
      if (const auto* s = o->get<CarTriggerScene>()) return s->has_arrived();
    }
    return false;
  }
  float car_x() { return where("Body").x; }
};

TEST(RoadHand, ComesBackAfterAStopUntilTheButtonIsPressedAgain) {
  TempDir dir;
  RoadRun run(dir.path() / "settings.db");
  SelectionScene::carvalue = 0;
  run.start("RacingScene");
  EXPECT_FALSE(run.shows("RightButton")) << "the buttons wait for the greeting";
  EXPECT_FALSE(run.shows("DriveHand"));
  ASSERT_TRUE(run.run_until([&] { return run.shows("RightButton"); }, 3.0));
  EXPECT_TRUE(run.shows("DriveHand"));
  const engine::Vec2 button = run.where("RightButton");
  run.pointer(engine::PointerEvent::Kind::Down, button);
  EXPECT_FALSE(run.shows("DriveHand")) << "the press hides the hand";

  for (const char* stop : {"Stop1", "Stop2"}) {
    SCOPED_TRACE(stop);
    ASSERT_TRUE(run.run_until([&] { return run.arrived(stop); }, 10.0));
    run.seconds(1.2);
    ASSERT_TRUE(run.shows("DriveHand")) << "the finger still holds the button";
    const float stood = run.car_x();
    run.seconds(1.0);
    EXPECT_NEAR(run.car_x(), stood, 0.05f) << "the car stays stopped while the button is held";
    EXPECT_TRUE(run.shows("DriveHand"));
    run.pointer(engine::PointerEvent::Kind::Up, button);
    EXPECT_TRUE(run.shows("DriveHand")) << "letting go is not yet pressing again";
    run.pointer(engine::PointerEvent::Kind::Down, button);
    EXPECT_FALSE(run.shows("DriveHand"));
    run.seconds(0.5);
    EXPECT_GT(run.car_x(), stood + 0.1f) << "pressed again, the car drives on";
  }
  ASSERT_TRUE(run.run_until([&] { return run.arrived("Stop3"); }, 10.0));
  run.seconds(1.2);
  EXPECT_FALSE(run.shows("DriveHand")) << "at the last stop the hand is on the next button";
  EXPECT_TRUE(run.shows("NextHand"));
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

}  // namespace
}  // namespace taxi_test
