// The map: every place the child taps puts the marker there, stops the other
// places, draws the dots one by one and loads the drive.

#include <gtest/gtest.h>

#include "platform/view/sprite_renderer.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// Taps each place in a freshly started GameSelection with its own settings file, then follows
// marker, dots and scene change by game time. Because every place gets a new run, no state carries
// over from one to the next.
const char* const kPlaces[] = {"house", "school", "park", "shop", "zoo", "beach"};
constexpr int kDots = 3;

int dots_shown(MenusRun& run) {
  // Counts live renderers, not active objects: named() throws for an inactive object, so a dot
  // that is not yet drawn must still be active.
  int n = 0;
  for (int i = 0; i < kDots; ++i) n += run.named("Dot" + std::to_string(i)).get<engine::SpriteRenderer>()->is_live();
  return n;
}

TEST(MapJourney, EveryPlaceMarksItselfDrawsTheDotsAndLoadsTheRacingScene) {
  for (const char* place : kPlaces) {
    SCOPED_TRACE(place);
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    run.start("GameSelection");
    run.frames(2);
    EXPECT_FALSE(run.shows("Marker"));
    EXPECT_EQ(dots_shown(run), 0);
    const std::string name = std::string("Place_") + place;
    const engine::Vec2 at = run.where(name);
    run.tap(name);
    ASSERT_TRUE(run.shows("Marker"));
    EXPECT_NEAR(run.where("Marker").x, at.x, 1e-3f);
    EXPECT_GT(run.where("Marker").y, at.y) << "the pin stands on the place";
    for (const char* other : kPlaces) EXPECT_FALSE(run.button_enabled(std::string("Place_") + other));
    EXPECT_EQ(dots_shown(run), 1);
    run.seconds(0.3 * (kDots - 1));
    EXPECT_EQ(dots_shown(run), kDots);
    const double took = run.seconds_until_scene("RacingScene", 10);
    EXPECT_EQ(run.scene(), "RacingScene");
    // Time already run plus time still needed: 0.6 + took must be near 3 * 0.3 + 1.0 = 1.9 s, so
    // took is about 1.3 s.
    EXPECT_NEAR(0.3 * (kDots - 1) + took, kDots * 0.3 + 1.0, 0.1);
  }
}

}  // namespace
}  // namespace taxi_test
