// The customer's goodbye as shipped: a customer walks along the street, the
// goodbye button comes after four seconds, and saying goodbye waves and leads
// back to the map.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/input/input_queue.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/ui/ui_button.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// Plays the shipped Customer scene from the walk-on to the map, with real assets and simulated
// time. The fixture loads the project before the scene, turns load problems into test failures and
// runs one frame, so the test starts from a scene that has already updated. The test then advances
// time and taps in story order, and each stage depends on the one before: the next button is
// looked for only after goodbye has been tapped.
struct Goodbye : TestWorld {
  Goodbye() {
    project() = engine::Project::load(TAXI_SOURCE_DIR "/assets");
    engine().load_scene_now("Customer");
    for (const auto& p : engine().load_problems()) ADD_FAILURE() << p;
    frames(1);
  }
  void tap(const std::string& button) {
    // The press must come before the release; both go to the same named button to make one tap.
    for (const auto kind : {engine::PointerEvent::Kind::Down, engine::PointerEvent::Kind::Up}) {
      pointer_frame_on(engine(), kind, button);
    }
  }
  engine::SceneObject& walker() {
    for (const char* f : {"figure0", "figure1", "figure2"}) {
      if (object(f).is_active_in_hierarchy()) return object(f);
    }
    // The method returns a reference, so it has no empty value to give back when none of the
    // figures is active.
    throw std::runtime_error("no customer is shown");
  }
  int shown_figures() {
    int n = 0;
    for (const char* f : {"figure0", "figure1", "figure2"}) n += object(f).is_active_in_hierarchy();
    return n;
  }
};

TEST(CustomerGoodbye, OneCustomerWalksTheGoodbyeComesAfterFourSecondsAndLeadsBackToTheMap) {
  Goodbye w;
  EXPECT_EQ(w.shown_figures(), 1);
  // Read before time advances: after 3.9 + 0.2 seconds the walker should be at start + 4.1, about
  // one unit a second.
  const float start = w.walker().world_position().x;
  EXPECT_FALSE(w.object("bye_button").is_active_in_hierarchy());
  w.seconds(3.9);
  EXPECT_FALSE(w.object("bye_button").is_active_in_hierarchy());
  w.seconds(0.2);
  ASSERT_TRUE(w.object("bye_button").is_active_in_hierarchy());
  EXPECT_TRUE(w.object("bye_hand").is_active_in_hierarchy());
  // The walker has come on screen by then and is still on it.
  EXPECT_NEAR(w.walker().world_position().x, start + 4.1f, 0.1f);
  EXPECT_GT(w.walker().world_position().x, -8.5f);
  EXPECT_LT(w.walker().world_position().x, 8.5f);
  w.tap("GoodbyeButton");
  EXPECT_FALSE(w.component<engine::UiButton>("bye_button").is_live());
  EXPECT_FALSE(w.object("bye_hand").is_active_in_hierarchy());
  EXPECT_FALSE(w.object("next_holder/button").is_active_in_hierarchy());
  w.seconds(1.6);
  ASSERT_TRUE(w.object("next_holder/button").is_active_in_hierarchy());
  w.tap("NextButton");
  w.seconds(1.6);
  EXPECT_EQ(w.engine().scene_name(), "GameSelection");
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(w.errors().empty()) << w.errors().front();
}

}  // namespace
}  // namespace taxi_test
