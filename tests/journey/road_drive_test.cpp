// The road scene as shipped, on real physics and the frame loop: every one of
// the nine taxis is built after its row, stands on its wheels, drives the
// whole road under the held right button, stops at every stop in order and is
// offered the way on; random presses of both buttons never tip it over.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/input/input_queue.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/physics/physics_shape.h"
#include "platform/physics/physics_service.h"
#include "platform/physics/physics_body.h"
#include "platform/render/frame_list.h"
#include "platform/view/sprite_assets.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/petrol_bar_controller.h"
#include "scenes/selection_scene.h"
#include "tests/support/drawn_now.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

constexpr float kRoadTop = -4.2f;  // the top of the road's collider in RacingScene.json
// Turns a tyre picture's own size into its size on the road; see tyre_radius().
constexpr float kCarScale = 0.55f;
// In driving order; the stop at index k goes with the object "probe" + (k + 1), so the two must
// stay in step.
const std::vector<std::string> kStops = {"stop1", "stop2", "stop3"};

// Expected values for one car. The angle is the frame's z rotation in degrees when the car stands
// upright, which is not zero for every car.
struct Row {
  float frame_mass, gravity, tyre0_mass, tyre1_mass, angle;
};

// What the build-up gives each car; car 7 keeps the scene's gravity and tyre masses (1).
Row row_of(int car) {
  if (car == 3) return {1, 1, 1, 1, -90};
  if (car == 5 || car == 6) return {10, 2, 11, 12, -90};
  if (car == 7) return {10, 1, 1, 1, 0};
  return {1, 1, 1, 1, 0};
}

// A world with the shipped road scene loaded for one car. The car number is stored before the load
// so that the scene is built for it, and each load problem fails the test without stopping it.
struct Road : TestWorld {
  int car;
  explicit Road(int chosen) : car(chosen) {
    project() = engine::Project::load(TAXI_SOURCE_DIR "/assets");
    SelectionScene::carvalue = car;
    engine().load_scene_now("RacingScene");
    for (const auto& p : engine().load_problems()) ADD_FAILURE() << p;
  }

  void pointer(engine::PointerEvent::Kind kind, const std::string& at = "") { pointer_frame_on(engine(), kind, at); }
  void hold(const std::string& button) { pointer(engine::PointerEvent::Kind::Down, button); }
  void let_go() { pointer(engine::PointerEvent::Kind::Up); }

  engine::Vec3 at(const std::string& id) { return object(id).world_position(); }
  // The car's own up, whatever quarter turn its frame was built with: (0, 1) when upright.
  engine::Vec2 up() {
    // Only the turn beyond the build angle counts as tilt: car 3 at -90 degrees gives 0 and up (0,
    // 1), while the same car at 0 degrees gives 90 and up (-1, 0). Whole turns drop out in the
    // sine and cosine.
    const float tilt = (object("car").world_euler().z - row_of(car).angle) * 3.14159265f / 180.0f;
    return {-std::sin(tilt), std::cos(tilt)};
  }
  bool arrived(const std::string& stop) { return component<CarTriggerScene>(stop).has_arrived(); }
  float tyre_radius() {
    const auto& info = *engine::sprite_assets(engine())->find("cars/tyre_" + std::to_string(car));
    // Half the width at 100 pixels per unit, then scaled: a picture 200 px wide gives 1.0 * 0.55 =
    // 0.55.
    return info.width_px / 200.0f * kCarScale;
  }
};

// An up.y of 0.98 allows a lean of about 11 degrees. Each tyre's centre must lie one radius above
// the road, give or take the tolerance, so a tyre that floats or sinks fails even when the body is
// level.
void expect_on_its_wheels(Road& w, float tolerance) {
  EXPECT_GT(w.up().y, 0.98f) << "car " << w.car << " leans, up = (" << w.up().x << ", " << w.up().y << ")";
  for (const char* tyre : {"tyre0", "tyre1"}) {
    EXPECT_NEAR(w.at(tyre).y, kRoadTop + w.tyre_radius(), tolerance) << "car " << w.car << " " << tyre;
  }
  EXPECT_GT(w.at("tyre0").x, w.at("tyre1").x) << "car " << w.car << ": the front tyre is not in front";
  EXPECT_GT(w.at("body").y, w.at("tyre0").y) << "car " << w.car << ": the body is below its wheels";
}

class EveryCar : public ::testing::TestWithParam<int> {};

TEST_P(EveryCar, IsBuiltAfterItsRowAndStandsOnItsWheels) {
  Road w(GetParam());
  w.frames(1);
  const Row row = row_of(w.car);
  auto* ph = engine::physics(w.engine());
  // Masses are asked of the physics service, so this checks what the simulation uses; gravity is
  // read from the body component.
  EXPECT_FLOAT_EQ(*ph->mass_of(w.component<engine::PhysicsBody>("car")), row.frame_mass);
  EXPECT_FLOAT_EQ(w.component<engine::PhysicsBody>("car").gravity_scale, row.gravity);
  EXPECT_FLOAT_EQ(*ph->mass_of(w.component<engine::PhysicsBody>("tyre0")), row.tyre0_mass);
  EXPECT_FLOAT_EQ(*ph->mass_of(w.component<engine::PhysicsBody>("tyre1")), row.tyre1_mass);
  EXPECT_NEAR(w.object("car").world_euler().z, row.angle, 0.5f);
  for (const char* part : {"body", "tyre0", "tyre1", "logo", "car"}) {
    EXPECT_TRUE(w.object(part).is_active_in_hierarchy()) << part;
  }
  EXPECT_EQ(w.object("shadow").is_active_in_hierarchy(), w.car != 2);
  w.seconds(3.1);
  expect_on_its_wheels(w, 0.03f);
  EXPECT_TRUE(w.errors().empty()) << w.errors().front();
}

TEST_P(EveryCar, DrivesTheWholeRoadReachingEveryStopInOrder) {
  Road w(GetParam());
  w.seconds(3.1);
  double driving = 0.0;
  std::size_t next = 0;
  w.hold("RightButton");
  // The 20 second cap ends the loop for a car that gets stuck; the assertion after it then reports
  // where the body stands.
  while (next < kStops.size() && driving < 20.0) {
    w.frames(1);
    driving += engine::Engine::kHeadlessFrame;
    // Looks past the awaited stop before next moves on, so reaching two stops in the same frame
    // fails as well.
    for (std::size_t k = next + 1; k < kStops.size(); ++k) {
      ASSERT_FALSE(w.arrived(kStops[k])) << "car " << w.car << " reached " << kStops[k] << " before " << kStops[next];
    }
    if (w.arrived(kStops[next])) {
      // Each stop takes only its own probe of the car, so the next one still counts.
      for (std::size_t k = 0; k < kStops.size(); ++k) {
        // At the first stop probe1 must be off while probe2 and probe3 are still on; at the last
        // stop all three are off.
        EXPECT_EQ(w.component<engine::PhysicsBox>("probe" + std::to_string(k + 1)).is_enabled(), k > next)
            << "car " << w.car << " at " << kStops[next];
      }
      // A stop switches the motors off; the child lifts the finger and presses again.
      ++next;
      w.let_go();
      if (next < kStops.size()) w.hold("RightButton");
    }
  }
  ASSERT_EQ(next, kStops.size()) << "car " << w.car << " stuck at x = " << w.at("body").x;
  std::printf("[ road ] car %d reached the last stop after %.2f s of driving\n", w.car, driving);
  EXPECT_LT(driving, 8.0);

  w.seconds(1.0);
  ASSERT_TRUE(w.object("next_holder/button").is_active_in_hierarchy()) << "no next button after the last stop";
  EXPECT_TRUE(w.component<engine::UiButton>("next_holder/button").is_live());
  expect_on_its_wheels(w, 0.05f);
  w.hold("NextButton");
  w.let_go();
  w.seconds(1.6);
  EXPECT_EQ(w.engine().scene_name(), "Scene1");
  EXPECT_TRUE(w.errors().empty()) << w.errors().front();
}

TEST_P(EveryCar, RandomPressesOfBothButtonsNeverTipItOver) {
  Road w(GetParam());
  w.seconds(3.1);
  // A fixed seed per car repeats the same presses on each run, so a failure can be replayed, and
  // the nine cars get different sequences.
  std::mt19937 random(1234u + static_cast<unsigned>(w.car));
  std::uniform_real_distribution<double> hold_for(0.05, 1.5);
  std::uniform_int_distribution<int> which(0, 2);
  // The starting values lie at or beyond what can be measured, so the first frame replaces the two
  // positions and up.y can only lower the first.
  float lowest_up = 1.0f;
  float left_most = 100.0f, right_most = -100.0f;
  for (double t = 0.0; t < 180.0;) {
    // 0 holds the right button, 1 the left, and 2 presses nothing, so the car also rolls freely
    // between presses.
    const int choice = which(random);
    if (choice < 2) w.hold(choice == 0 ? "RightButton" : "LeftButton");
    const double span = hold_for(random);
    // Spans are cut down to whole frames: 0.99 s gives 59.4, so 59 frames run. The clock t still
    // adds the full span.
    for (int f = 0; f < static_cast<int>(span * 60.0); ++f) {
      w.frames(1);
      lowest_up = std::min(lowest_up, w.up().y);
      left_most = std::min(left_most, w.at("body").x);
      right_most = std::max(right_most, w.at("body").x);
    }
    if (choice < 2) w.let_go();
    t += span;
  }
  // With no button held, the car comes to rest before its wheels are checked against the tight
  // tolerance.
  w.seconds(3.0);
  std::printf("[ road ] car %d: lowest up %.3f, body between x = %.2f and %.2f in three minutes of random presses\n",
              w.car, lowest_up, left_most, right_most);
  expect_on_its_wheels(w, 0.05f);
  // While driving, a lean of up to about 45 degrees is accepted, far more than the check at rest
  // allows.
  EXPECT_GT(lowest_up, 0.7f);
  // Only the resting place is checked here; the extremes gathered on the way are just printed.
  EXPECT_LT(std::abs(w.at("body").x), 9.6f);
  EXPECT_TRUE(w.errors().empty()) << w.errors().front();
}

// The end of Range is left out, so this runs cars 0 to 8, named car0 to car8.
INSTANTIATE_TEST_SUITE_P(RoadScene, EveryCar, ::testing::Range(0, 9),
                         [](const auto& info) { return "car" + std::to_string(info.param); });

// The first 3.1 seconds pass without a press and must leave the gauge full. The checks at 4.9 and
// 5.1 seconds of holding then bracket the moment it empties, and the panel must be hidden before
// it and shown after.
TEST(RoadScene, TheFuelGaugeEmptiesAfterFiveSecondsOfDrivingAndTheRefillPanelFillsIt) {
  Road w(0);
  w.seconds(3.1);
  auto& gauge = w.component<engine::UiImage>("gauge_fill");
  EXPECT_EQ(gauge.fill_amount(), 1.0f);
  w.hold("RightButton");
  w.seconds(4.9);
  EXPECT_GT(gauge.fill_amount(), 0.0f);
  EXPECT_FALSE(w.object("refill_panel").is_active_in_hierarchy());
  w.seconds(0.2);
  EXPECT_EQ(gauge.fill_amount(), 0.0f);
  EXPECT_TRUE(w.object("refill_panel").is_active_in_hierarchy());
  w.let_go();
  w.seconds(0.5);  // the panel grows in
  w.hold("RefillPanel");
  w.let_go();
  EXPECT_EQ(gauge.fill_amount(), 1.0f);
  EXPECT_FALSE(w.object("refill_panel").is_active_in_hierarchy());
  EXPECT_TRUE(w.errors().empty()) << w.errors().front();
}

// The drawn rectangle of the named object's first UI drawing.
std::optional<engine::WorldBox> drawn_box(engine::Engine& e, const std::string& name) {
  taxi_test::DrawnNow list(e);
  for (const auto& item : list.items()) {
    if (item.component->object().name() == name) return engine::bounds_of(item.quad);
  }
  return std::nullopt;
}

bool overlap(const engine::WorldBox& a, const engine::WorldBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// At the end of the road with an empty tank the refill panel and the way on
// show together, and the next arrow and its hand lie beside
// the panel, not on it.
TEST(RoadScene, AtTheEndTheNextArrowAndItsHandLieBesideTheRefillPanel) {
  for (const int car : {0, 5}) {
    SCOPED_TRACE("car " + std::to_string(car));
    Road w(car);
    w.seconds(3.1);
    for (const auto& stop : kStops) {
      w.hold("RightButton");
      for (int n = 0; n < 1200 && !w.arrived(stop); ++n) w.frames(1);
      w.let_go();
    }
    ASSERT_TRUE(w.arrived(kStops.back()));
    // A child who reversed on the way has run the tank dry by now.
    w.component<engine::UiImage>("gauge_fill").set_fill_amount(0.0f);
    w.seconds(1.5);  // both have grown in
    ASSERT_TRUE(w.object("refill_panel").is_active_in_hierarchy()) << "the tank is not empty at the end";
    ASSERT_TRUE(w.object("next_holder/button").is_active_in_hierarchy());
    const auto panel = drawn_box(w.engine(), "RefillPanel");
    ASSERT_TRUE(panel);
    for (const char* name : {"NextButton", "NextHand"}) {
      const auto box = drawn_box(w.engine(), name);
      ASSERT_TRUE(box) << name;
      EXPECT_FALSE(overlap(*box, *panel)) << name << " lies on the refill panel";
      EXPECT_GE(box->min.x, -9.6f) << name;
      EXPECT_LE(box->max.x, 9.6f) << name;
      EXPECT_LE(box->max.y, 5.4f) << name;
    }
  }
}

// Reversing from the start as long as a child likes, every taxi stops with
// all of it on the road: no drawn part of it (body, tyres, sign, shadow)
// comes within 40 px of the picture's left edge.
TEST_P(EveryCar, ReversingStopsWithTheWholeCarOnTheRoad) {
  Road w(GetParam());
  w.seconds(3.1);
  w.hold("LeftButton");
  w.seconds(6.0);
  taxi_test::DrawnNow list(w.engine());
  int parts = 0;
  for (const auto& item : list.items()) {
    if (taxi_test::shown_picture(item).rfind("cars/", 0) != 0) continue;
    ++parts;
    EXPECT_GE(engine::bounds_of(item.quad).min.x, -9.6f + 0.4f) << "car " << w.car << ": " << taxi_test::shown_picture(item);
  }
  EXPECT_GE(parts, 5);
  w.let_go();
  expect_on_its_wheels(w, 0.08f);
}

}  // namespace
}  // namespace taxi_test
