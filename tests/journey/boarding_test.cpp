// A child who lets go of the drive button at the first stop and presses it
// again at once, as the shipped road plays it: the taxi waits while the
// passenger walks over and gets in, the press still answers, and the drive
// comes back as soon as the passenger is in. Nothing can keep it waiting.
// At the coin stop the drive hand comes back only over a button that no
// longer drives.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_queue.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/physics/wheel_joint.h"
#include "platform/ui/canvas_geometry.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/view/sprite_assets.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/game_scene.h"
#include "scenes/racing_scene.h"
#include "scenes/selection_scene.h"
#include "tests/journey/fixtures/guiding_hand.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Kind = engine::PointerEvent::Kind;

struct Road : TestWorld {
  int car;
  explicit Road(int chosen) : car(chosen) {
    project() = engine::Project::load(TAXI_SOURCE_DIR "/assets");
    RacingScene::charvalue = 0;
    SelectionScene::carvalue = car;
    engine().load_scene_now("RacingScene");
    for (const auto& p : engine().load_problems()) ADD_FAILURE() << p;
    frames(1);
  }
  void hold(const std::string& button) { pointer_frame_on(engine(), Kind::Down, button); }
  void let_go() { pointer_frame_on(engine(), Kind::Up, ""); }
  bool arrived(const std::string& stop) { return component<CarTriggerScene>(stop).has_arrived(); }
  engine::SceneObject& passenger() { return object("customers"); }
  // The taxi is driven: its wheel motors are on.
  bool driven() {
    const GameScene& drive = component<GameScene>("drive");
    return drive.backwheel->use_motor || drive.frontwheel->use_motor;
  }
  float fuel() { return component<engine::UiImage>("gauge_fill").fill_amount(); }

  // Holds right until the stop is reached, then lets go.
  void drive_to(const std::string& stop) {
    hold("RightButton");
    for (int f = 0; f < 900 && !arrived(stop); ++f) frames(1);
    ASSERT_TRUE(arrived(stop)) << "car " << car << " never reached " << stop;
    let_go();
  }
  void to_the_first_stop() {
    seconds(2.0);  // the drive buttons come once the greeting is said
    drive_to("stop1");
  }
  // Drives on from the first stop once the passenger is in, and lets go at the coin stop.
  void to_the_coin_stop() {
    to_the_first_stop();
    for (int f = 0; f < 180 && passenger().is_active_in_hierarchy(); ++f) frames(1);
    drive_to("stop2");
  }
  bool hand_shown() { return object("drive_hand").is_active_in_hierarchy(); }
};

// Runs frames while the passenger is still outside the taxi (at most 3 s),
// checking each one; returns where it was last seen.
engine::Vec3 watch_boarding(Road& w, const std::function<void()>& each_frame = {}) {
  engine::Vec3 last = w.passenger().world_position();
  bool left_early = false, early_hand = false;
  for (int f = 0; f < 180 && w.passenger().is_active_in_hierarchy(); ++f) {
    last = w.passenger().world_position();
    if (w.driven() && !left_early) {
      left_early = true;
      ADD_FAILURE() << "car " << w.car << ": the taxi drives off while the passenger walks (frame " << f << ")";
    }
    // Its hand asks for a press only once a press drives again.
    if (w.object("drive_hand").is_active_in_hierarchy() && !early_hand) {
      early_hand = true;
      ADD_FAILURE() << "car " << w.car << ": the drive hand shows while the taxi waits (frame " << f << ")";
    }
    if (each_frame) each_frame();
    w.frames(1);
  }
  EXPECT_FALSE(w.passenger().is_active_in_hierarchy()) << "car " << w.car << ": the passenger never got in";
  return last;
}

void expect_behind_the_body(Road& w, const engine::Vec3& p) {
  const auto body = engine::sprite_assets(w.engine())->world_bounds(w.component<engine::SpriteRenderer>("body"));
  ASSERT_TRUE(body.has_value());
  EXPECT_TRUE(p.x > body->min.x && p.x < body->max.x && p.y > body->min.y && p.y < body->max.y)
      << "car " << w.car << ": the passenger was hidden at (" << p.x << ", " << p.y << "), away from the taxi between x "
      << body->min.x << " and " << body->max.x;
}

class EveryTaxi : public ::testing::TestWithParam<int> {};

// Pressed again one frame after the stop and held: the taxi waits, then goes on by
// itself as soon as the passenger is in, and the road still leads to the fuel station.
TEST_P(EveryTaxi, PressedAgainAtOnceItWaitsForThePassengerThenDrivesOn) {
  Road w(GetParam());
  w.to_the_first_stop();
  w.hold("RightButton");
  // The press answers at once, as a press does: the engine sound.
  EXPECT_TRUE(w.component<engine::AudioSource>("engine_sound").is_playing());
  expect_behind_the_body(w, watch_boarding(w));
  int frames_to_drive = 0;
  for (; frames_to_drive < 5 && !w.driven(); ++frames_to_drive) w.frames(1);
  EXPECT_LE(frames_to_drive, 1) << "car " << w.car << ": the held button did not drive once the passenger was in";
  EXPECT_EQ(w.component<GameScene>("drive").motor_speed(), -1000.0f);
  // The finger already drives: no hand asks it to press again on the way.
  for (int f = 0; f < 600 && !w.arrived("stop2"); ++f) {
    ASSERT_FALSE(w.object("drive_hand").is_active_in_hierarchy()) << "car " << w.car << ": a hand over the held button";
    w.frames(1);
  }
  ASSERT_TRUE(w.arrived("stop2")) << "car " << w.car << " never left the first stop";
  w.let_go();
  w.drive_to("stop3");
  w.seconds(1.0);
  ASSERT_TRUE(w.object("next_holder/button").is_active_in_hierarchy());
  w.hold("NextButton");
  w.let_go();
  w.seconds(1.6);
  EXPECT_EQ(w.engine().scene_name(), "Scene1");
  EXPECT_TRUE(w.errors().empty()) << w.errors().front();
}

// At the coin stop the hand comes back a second after the stop, to ask for the
// next press: pressed again before that and held, no hand covers the finger
// that drives, on to the fuel station.
TEST_P(EveryTaxi, PressedAgainAtTheCoinStopNoHandOverTheHeldButton) {
  // Before the hand comes, and just after it came while the stop's animation still plays.
  for (const double press_at : {0.3, 1.05}) {
    SCOPED_TRACE("pressed " + std::to_string(press_at) + " s after the stop");
    Road w(GetParam());
    w.to_the_coin_stop();
    w.seconds(press_at);
    w.hold("RightButton");
    for (int f = 0; f < 900 && !w.arrived("stop3"); ++f) {
      ASSERT_FALSE(w.hand_shown()) << "car " << w.car << ": the hand over the held button (frame " << f << ")";
      w.frames(1);
    }
    ASSERT_TRUE(w.arrived("stop3")) << "car " << w.car << " never drove on from the coin stop";
    w.seconds(2.0);
    EXPECT_FALSE(w.hand_shown()) << "car " << w.car << ": the drive hand at the fuel station";
    EXPECT_TRUE(w.errors().empty()) << w.errors().front();
  }
}

INSTANTIATE_TEST_SUITE_P(Boarding, EveryTaxi, ::testing::Range(0, 9),
                         [](const auto& info) { return "car" + std::to_string(info.param); });

// Taps and presses of either button during the boarding, at several moments: none
// moves the taxi or drains the fuel, and once the passenger is in, the taxi stands
// and the hand asks for the next press, which drives it.
TEST(Boarding, TapsWhileThePassengerGetsInLeaveTheTaxiStandingUntilTheNextPress) {
  for (const int gap : {1, 15, 40}) {
    SCOPED_TRACE("first tap " + std::to_string(gap) + " frames after the stop");
    Road w(4);
    w.to_the_first_stop();
    w.frames(gap);
    const float fuel = w.fuel();
    int frame = 0;
    const auto tapping = [&] {
      if (frame % 12 == 0) w.hold(frame % 24 == 0 ? "RightButton" : "LeftButton");
      if (frame % 12 == 6) w.let_go();
      ++frame;
    };
    expect_behind_the_body(w, watch_boarding(w, tapping));
    w.let_go();
    EXPECT_EQ(w.fuel(), fuel) << "the fuel drained while the taxi stood";
    const float x = w.object("body").world_position().x;
    w.seconds(1.0);
    EXPECT_FALSE(w.driven());
    EXPECT_NEAR(w.object("body").world_position().x, x, 0.05f) << "the taxi moved on by itself";
    EXPECT_TRUE(w.object("drive_hand").is_active_in_hierarchy()) << "no hand asks for the press that drives on";
    w.hold("RightButton");
    w.frames(2);
    EXPECT_TRUE(w.driven()) << "a new press after the boarding does not drive";
    EXPECT_FALSE(w.object("drive_hand").is_active_in_hierarchy());
    EXPECT_TRUE(w.errors().empty()) << w.errors().front();
  }
}

// The coin stop's hand comes only when no drive button is held, the moment the
// delay is over or later, once the child lets go; it points at the drive button
// and a press hides it for good.
TEST(CoinStop, TheHandComesOnceNoButtonDrives) {
  struct Case {
    const char* what;
    double press_at, let_go_at;  // seconds after the stop; a press at 0 is none
    double hand_at;              // when the hand must show
  };
  const std::vector<Case> cases = {
      {"let go at the stop", 0.0, 0.0, 1.0},
      {"pressed and let go before the hand", 0.3, 0.6, 1.0},
      {"pressed before the hand, let go after it short of the fuel station", 0.3, 1.2, 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Road w(0);
    w.to_the_coin_stop();
    const double frame = 1.0 / 60.0;
    bool pressed = false, let_go = c.press_at == 0.0, early = false;
    // A press or a let-go runs its own frame.
    for (double t = 0.0; t < c.hand_at - 2 * frame; t += frame) {
      if (!pressed && !let_go && t >= c.press_at) {
        w.hold("RightButton");
        pressed = true;
        continue;
      }
      if (pressed && t >= c.let_go_at) {
        w.let_go();
        pressed = false;
        let_go = true;
        continue;
      }
      if (w.hand_shown() && !early) {
        early = true;
        ADD_FAILURE() << "the hand at " << t << " s after the stop";
      }
      w.frames(1);
    }
    if (pressed) w.let_go();
    w.frames(4);
    ASSERT_TRUE(w.hand_shown()) << "no hand " << c.hand_at << " s after the stop";
    w.seconds(3.0);
    ASSERT_FALSE(w.arrived("stop3")) << "the taxi rolled on to the fuel station: the case needs a shorter drive";
    EXPECT_TRUE(w.hand_shown()) << "the hand went away by itself";
    EXPECT_TRUE(
        engine::ui_rect_contains(w.component<engine::UiRect>("right_button"), fingertip(w.object("drive_hand"))))
        << "the hand does not point at the drive button";
    w.hold("RightButton");
    w.frames(2);
    EXPECT_FALSE(w.hand_shown()) << "the press that drives on leaves the hand";
    EXPECT_TRUE(w.driven());
    w.seconds(0.5);
    EXPECT_FALSE(w.hand_shown());
    EXPECT_TRUE(w.errors().empty()) << w.errors().front();
  }
}

// However the boarding ends, the held button drives at once: no stuck screen.
TEST(Boarding, AnInterruptedBoardingLetsTheTaxiGo) {
  struct Case {
    const char* what;
    std::function<void(Road&)> interrupt;
  };
  const std::vector<Case> cases = {
      {"the passenger is gone", [](Road& w) { w.engine().destroy(w.passenger()); }},
      {"the stop plays another state", [](Road& w) { w.component<engine::AnimController>("stop1").play("idle"); }},
      {"the stop's animation is switched off",
       [](Road& w) { w.component<engine::AnimController>("stop1").set_enabled(false); }},
      {"the stop is hidden", [](Road& w) { w.object("stop1").set_active(false); }},
      {"the stop is gone", [](Road& w) { w.engine().destroy(w.object("stop1")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Road w(0);
    w.to_the_first_stop();
    w.hold("RightButton");
    w.frames(10);
    ASSERT_FALSE(w.driven()) << "the taxi did not wait for the passenger";
    c.interrupt(w);
    w.frames(2);
    EXPECT_TRUE(w.driven()) << "the taxi stays waiting";
    EXPECT_TRUE(w.errors().empty()) << w.errors().front();
  }
}

// The goodbye: the one who rode is out of the taxi and stays in sight through the
// goodbye, however soon and often it is pressed, and the journey leads back to the map.
TEST(Boarding, TheGoodbyePressedAtOnceKeepsThePassengerInSightAndEnds) {
  for (int car = 0; car < 9; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    Road w(car);
    w.to_the_first_stop();
    w.hold("RightButton");
    watch_boarding(w);
    w.let_go();
    w.engine().load_scene_now("Customer");
    w.frames(1);
    const auto rider = [&] {
      int shown = 0;
      for (const char* id : {"figure0", "figure1", "figure2"}) shown += w.object(id).is_active_in_hierarchy();
      return shown;
    };
    for (int f = 0; f < 600 && !w.object("next_holder/button").is_active_in_hierarchy(); ++f) {
      ASSERT_EQ(rider(), 1) << "the passenger is not in sight at the goodbye (frame " << f << ")";
      const bool offered = w.object("bye_button").is_active_in_hierarchy();
      if (offered && f % 10 == 0) w.hold("GoodbyeButton");
      if (offered && f % 10 == 5) w.let_go();
      w.frames(1);
    }
    w.let_go();
    ASSERT_TRUE(w.object("next_holder/button").is_active_in_hierarchy()) << "the goodbye never offered the way back";
    EXPECT_EQ(rider(), 1);
    w.hold("NextButton");
    w.let_go();
    w.seconds(1.6);
    EXPECT_EQ(w.engine().scene_name(), "GameSelection");
    EXPECT_TRUE(w.errors().empty()) << w.errors().front();
  }
}

}  // namespace
}  // namespace taxi_test
