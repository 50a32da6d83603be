// Random touches first, the autoplay after: whatever a seeded random finger
// leaves behind (tools dropped anywhere, two targets hit at once, buttons
// held and let go), nothing fails, and the autoplay still finishes the scene.

#include <gtest/gtest.h>

#include "interaction/trigger_script.h"
#include "platform/object/scene_object.h"
#include "platform/ui/ui_image.h"
#include "scenes/car_trigger_scene.h"
#include "tests/journey/fixtures/autoplay_scenes.h"
#include "tests/journey/fixtures/autoplay_world.h"
#include "tests/journey/fixtures/random_finger.h"

namespace taxi_test {
namespace {

namespace fx = autoplay_scenes;

// Joins the logged errors one to a line, so that a failed check prints them all rather than just
// saying that the log was not empty.
std::string errors_of(AutoplayWorld& w) {
  std::string out;
  for (const auto& e : w.engine().log().errors()) out += e + "\n";
  return out;
}

// Random touches for `seconds`, then the autoplay's turn.
void touch_at_random(AutoplayWorld& w, std::uint64_t seed, double seconds, RandomFinger* out = nullptr) {
  RandomFinger finger(seed);
  // The autoplay is paused first, since it and the finger work the same pointer and would
  // otherwise break up each other's presses.
  w.player().set_playing(false);
  const auto frames = static_cast<long long>(seconds / engine::Engine::kHeadlessFrame);
  for (long long i = 0; i < frames; ++i) {
    // The finger acts ahead of the frame, so that same frame handles its input.
    finger.before_frame(w.engine());
    w.engine().run_frame();
  }
  // The finger may be down when its time runs out. It is lifted and one frame is run while the
  // autoplay is still paused, so the game has dealt with the release before the autoplay makes its
  // first press.
  finger.lift(w.engine());
  w.engine().run_frame();
  w.player().set_playing(true);
  // Callers that want the press count get a copy of the finger, which replaces whatever seed they
  // built theirs with.
  if (out) *out = finger;
}

TEST(AutoplayAfterRandomTouches, FinishesTheToolsFromWhereverTheyWereLeft) {
  for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    AutoplayWorld w;
    w.add_scene("Wash", fx::wash());
    w.start("Wash");
    RandomFinger finger(0);
    touch_at_random(w, seed, 120.0, &finger);
    // Guards against an empty pass: without enough presses the autoplay would merely be playing an
    // untouched scene.
    EXPECT_GT(finger.presses(), 50);
    EXPECT_TRUE(w.play(60.0, [] { return TriggerScript::val == 5; })) << "step counter " << TriggerScript::val;
    EXPECT_TRUE(w.engine().log().errors().empty()) << errors_of(w);
  }
}

TEST(AutoplayAfterRandomTouches, StillFuelsAndDrivesToEveryStop) {
  for (const std::uint64_t seed : {5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    {
      AutoplayWorld w;
      w.add_scene("Fuel", fx::fuel());
      w.start("Fuel");
      touch_at_random(w, seed, 60.0);
      const auto* bar = w.engine().find_active("fuelbar")->get<engine::UiImage>();
      // This goes in two stages because a full bar is not yet the end: the button that leads on
      // may show only after more pumping, so it gets a time limit of its own.
      EXPECT_TRUE(w.play(30.0, [&] { return bar->fill_amount() >= 1.0f; }));
      w.play(30.0, [&] { return w.engine().find_active("NextButton") != nullptr; });
      EXPECT_NE(w.engine().find_active("NextButton"), nullptr) << "pumped on until the way on showed";
      EXPECT_TRUE(w.engine().log().errors().empty()) << errors_of(w);
    }
    {
      AutoplayWorld w;
      w.add_scene("Road", fx::drive());
      w.add_scene("Second", fx::empty_scene());
      taxi::AutoplayOptions o;
      // One scene change counts as finishing, so the run ends on entering the empty scene instead
      // of getting stuck there.
      o.scene_limit = 1;
      w.start("Road", o);
      touch_at_random(w, seed, 60.0);
      // If the random touches had already left the road, the scene change checked below would not
      // be the autoplay's doing.
      ASSERT_EQ(w.engine().scene_name(), "Road");
      // Without a condition, play also returns true when the autoplay gives up, so whether it
      // finished has to be asked of the summary.
      EXPECT_TRUE(w.play(120.0));
      EXPECT_TRUE(w.player().summary(w.engine()).finished) << w.player().summary(w.engine()).stuck;
      EXPECT_EQ(w.engine().scene_name(), "Second");
      EXPECT_TRUE(w.engine().log().errors().empty()) << errors_of(w);
    }
  }
}

}  // namespace
}  // namespace taxi_test
