// A built car on real physics: for each row of the physical settings, the
// chosen car is dressed, driven right under the held button, and stopped by
// the arrival place that its frame box drives into.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/object/engine.h"
#include "platform/physics/physics_shape.h"
#include "platform/physics/physics_service.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/wheel_joint.h"
#include "platform/view/sprite_assets.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/game_scene.h"
#include "scenes/petrol_bar_controller.h"
#include "scenes/selection_scene.h"
#include "platform/ui/ui_image.h"
#include "tests/scenes/fixtures.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// An offset from the frame along the world axes, in units, before a car's own turn and scale are
// undone.
struct Upright {
  float x, y;
};

// Where the parts sit around the frame once the car is dressed, whatever the
// frame's turn and scale: the per-car lists undo both, as authored car data does.
constexpr Upright kBody{0.0f, -1.3f};
constexpr Upright kFront{1.5f, -2.6f};
constexpr Upright kBack{-1.5f, -2.6f};
constexpr Upright kLogo{0.0f, -0.5f};
constexpr float kWheelRadius = 0.5f;
// The tyre centres are at -2.6 and the radius is 0.5, so with the frame at height 0 the dressed
// tyres just touch the road. Changing one of these values means changing the others.
constexpr float kRoadTop = -3.1f;

// The frame scale, the local points and the sprite names all depend on this one choice, so a car
// added here changes in all three together.
bool turned(int car) { return car == 3 || car == 5 || car == 6; }
float frame_scale(int car) { return turned(car) ? 0.5f : 1.0f; }

// The frame-local point that shows at `u` for this car.
Json local(int car, Upright u) {
  const float s = frame_scale(car);
  // For car 3, kFront (1.5, -2.6) becomes (5.2, 3). Turning that by -90 degrees gives (3, -5.2),
  // and the scale of 0.5 brings it back to (1.5, -2.6).
  if (turned(car)) return {-u.y / s, u.x / s};  // undoes a turn of -90 degrees
  return {u.x / s, u.y / s};
}

// The row number is the car number, so the array needs a row for each of the nine cars even though
// the tests drive only some of them.
Json per_car(Upright u) {
  Json a = Json::array();
  for (int car = 0; car < 9; ++car) a.push_back(local(car, u));
  return a;
}

// The "_turned" suffix must match the names registered in add_sprites.
Json per_car_sprite(const std::string& name) {
  Json a = Json::array();
  for (int car = 0; car < 9; ++car) a.push_back(name + (turned(car) ? "_turned" : ""));
  return a;
}

// This has to return void because ASSERT_NE returns from the function on failure. It leaves only
// this helper; the DriveWorld constructor that called it carries on.
void add_sprites(engine::Engine& e) {
  auto* sprites = e.service<engine::SpriteAssets>();
  ASSERT_NE(sprites, nullptr);
  // 100 pixels per unit; the turned cars' frame is at half scale and a quarter turn.
  sprites->add("taxi", {300, 100});
  // At half scale this is 1 x 3 units, and the quarter turn makes it 3 x 1, the same as the
  // upright taxi. The turned tyre is doubled for the same reason and also shows with radius 0.5,
  // so every car has the same outline on the road.
  sprites->add("taxi_turned", {200, 600});
  sprites->add("tyre", {100, 100});
  sprites->add("tyre_turned", {200, 200});
  sprites->add("logo", {40, 40});
}

Json drive_scene() {
  // The order of the two joints is part of the fixture: index 0 holds the front tyre, tyre0, and
  // index 1 the back tyre, tyre1. The other components refer to them by these numbers. The frame
  // and its parts start inactive, so the car is not in play until it has been dressed.
  Json frame = object("frame", {{{"type", "PhysicsBody"}},
                                {{"type", "WheelJoint"}, {"connected_body", "tyre0"}, {"frequency", 3}},
                                {{"type", "WheelJoint"}, {"connected_body", "tyre1"}, {"frequency", 3}}},
                      false);
  frame["name"] = "Frame";
  frame["children"] = Json::array({
      object("body", {{{"type", "SpriteRenderer"}, {"sprite", "taxi"}}}, false),
      object("tyre0", {{{"type", "SpriteRenderer"}, {"sprite", "tyre"}}, {{"type", "PhysicsBody"}}}, false),
      object("tyre1", {{{"type", "SpriteRenderer"}, {"sprite", "tyre"}}, {{"type", "PhysicsBody"}}}, false),
      object("logo", {{{"type", "SpriteRenderer"}, {"sprite", "logo"}}}, false),
  });
  Json road = object("road", {{{"type", "PhysicsBox"}, {"size", {400, 1}}, {"friction", 1}}});
  // The road is 1 unit thick and placed by its centre, so half a unit is taken off to put its
  // surface at kRoadTop.
  road["position"] = {0, kRoadTop - 0.5f};
  Json scales = Json::array();
  for (int car = 0; car < 9; ++car) scales.push_back({frame_scale(car), frame_scale(car)});
  // The trigger is thin and tall: at (12, 0) it covers x from 11.75 to 12.25 and reaches from
  // below the road to well above the car, so a car driving right cannot pass over or under it. It
  // finds the car by the name "Frame", not by the id.
  Json stop = object("stop", {{{"type", "PhysicsBox"}, {"is_trigger", true}, {"size", {0.5, 10}}},
                              {{"type", "CarTriggerScene"},
                               {"parent_name", "Stop1"},
                               {"child_name", "Frame"},
                               {"backwheel", {{"object", "frame"}, {"index", 1}}},
                               {"frontwheel", {{"object", "frame"}, {"index", 0}}}}});
  stop["name"] = "Stop1";
  stop["position"] = {12, 0};
  // Each per-car list given to RacingScene has nine rows, so a carvalue from 0 to 8 finds its row
  // in all of them. The logo scale is 1 throughout, which leaves only the frame scale to vary.
  return scene_with({
      road,
      frame,
      object("wheels", {{{"type", "GetMotorValue"},
                         {"backwheel", {{"object", "frame"}, {"index", 1}}},
                         {"frontwheel", {{"object", "frame"}, {"index", 0}}}}}),
      object("racing", {{{"type", "RacingScene"},
                         {"listofCarparts", {"body", "tyre0", "tyre1", "logo", "frame"}},
                         {"listofbody", per_car_sprite("taxi")},
                         {"listoftyre0", per_car_sprite("tyre")},
                         {"listoftyre1", per_car_sprite("tyre")},
                         {"listofposbody", per_car(kBody)},
                         {"listofpostyre0", per_car(kFront)},
                         {"listofpostyre1", per_car(kBack)},
                         {"listofpostaxilogo", per_car(kLogo)},
                         {"listoflogoscale", vectors(9, 1, 1)},
                         {"listoftaxiscale", scales}}}),
      object("sound", {{{"type", "AudioSource"}}}),
      object("gauge", {{{"type", "UiImage"}}}),
      object("petrol", {{{"type", "PetrolBarController"}, {"bar", "gauge"}}}),
      object("drive", {{{"type", "GameScene"},
                        {"backwheel", {{"object", "frame"}, {"index", 1}}},
                        {"frontwheel", {{"object", "frame"}, {"index", 0}}},
                        {"audio", "sound"}}}),
      stop,
  });
}

// The base class is constructed first, then the sprites are registered and the car chosen, and
// only then is the scene loaded. The choice is a static that outlives the world, so it must be set
// for each new one before the load.
struct DriveWorld : TestWorld {
  explicit DriveWorld(int car) {
    add_sprites(engine());
    SelectionScene::carvalue = car;
    load(drive_scene().dump());
  }
  engine::Vec3 at(const std::string& id) { return object(id).world_position(); }
};

TEST(CarDrive, EveryPhysicalRowDrivesRightUntilThePlaceStopsIt) {
  // Cars 0, 2 and 7 are upright while 3 and 5 are turned and half size, so both forms of the
  // per-car lists are driven.
  for (const int car : {0, 2, 3, 5, 7}) {
    SCOPED_TRACE("car " + std::to_string(car));
    DriveWorld w(car);
    w.seconds(1.0);  // settle on the road
    const float wheel_y = w.at("tyre0").y;
    // -3.1 + 0.5 puts the axle at -2.6. The tolerance leaves room for the suspension and the
    // contact to settle.
    EXPECT_NEAR(wheel_y, kRoadTop + kWheelRadius, 0.1f);
    // Both tyres stand on the road, held at their axles (a heavy frame may lean).
    EXPECT_NEAR(w.at("tyre1").y, kRoadTop + kWheelRadius, 0.1f);
    // The axles should stay 3 units apart. The two checks after this one also fix which tyre is in
    // front, so swapped joints or positions would show.
    EXPECT_NEAR(w.at("tyre0").x - w.at("tyre1").x, kFront.x - kBack.x, 0.2f);
    EXPECT_LT(w.at("tyre1").x, w.at("frame").x);
    EXPECT_GT(w.at("tyre0").x, w.at("frame").x);
    const float start = w.at("frame").x;

    auto& drive = w.component<GameScene>("drive");
    auto& place = w.component<CarTriggerScene>("stop");
    w.engine().call_action(drive, "moveRight_fun");
    double held = 0.0;
    // The limit is counted in simulated time, so a car that never arrives ends the loop after 10
    // seconds and fails the assertion below instead of hanging.
    while (!place.has_arrived() && held < 10.0) {
      w.frames(1);
      held += engine::Engine::kHeadlessFrame;
    }
    ASSERT_TRUE(place.has_arrived()) << "frame at x = " << w.at("frame").x;
    EXPECT_GT(w.at("frame").x, start + 5.0f);
    // The fixture gives the frame no box, so the one read here was added when the car was dressed.
    // Arrival switches it off.
    EXPECT_FALSE(w.component<engine::PhysicsBox>("frame").is_enabled());
    // No release action has been called, so it is the arrival that clears the flag.
    EXPECT_FALSE(drive.flagright);

    // The button is still held, yet the motors stay off: the car only coasts.
    const float speed = w.component<engine::PhysicsBody>("frame").velocity.x;
    w.seconds(1.0);
    auto* ph = engine::physics(w.engine());
    for (auto* j : w.object("frame").get_all<engine::WheelJoint>()) {
      // The motor is read from the physics joint, not from the component's fields, which shows
      // that the stop reached the simulation.
      EXPECT_FALSE(ph->joint_state(*j)->motor_enabled);
    }
    // A coasting car may keep its speed but not gain any; the 0.05 allows for small changes from
    // the suspension.
    EXPECT_LE(w.component<engine::PhysicsBody>("frame").velocity.x, speed + 0.05f);
    EXPECT_TRUE(w.errors().empty()) << w.errors().front();
  }
}

TEST(CarDrive, TheBuiltCarCarriesItsRowsMassesInPhysics) {
  // Car 5 is turned and at half scale, yet its masses must be exactly those of its row: 10 for the
  // frame, 11 for the front tyre and 12 for the back one.
  DriveWorld w(5);
  w.frames(1);
  auto* ph = engine::physics(w.engine());
  EXPECT_FLOAT_EQ(*ph->mass_of(w.component<engine::PhysicsBody>("frame")), 10.0f);
  EXPECT_FLOAT_EQ(*ph->mass_of(w.component<engine::PhysicsBody>("tyre0")), 11.0f);
  EXPECT_FLOAT_EQ(*ph->mass_of(w.component<engine::PhysicsBody>("tyre1")), 12.0f);
  const auto front = ph->joint_state(*w.object("frame").get_all<engine::WheelJoint>()[0]);
  ASSERT_TRUE(front);
  // The anchors moved to the tyres: the joint holds the front tyre at its centre.
  EXPECT_NEAR(w.at("tyre0").x - w.at("frame").x, kFront.x, 1e-3);
}

TEST(CarDrive, TheFuelGaugeIsEmptyAfterFiveSecondsOfDriving) {
  DriveWorld w(0);
  w.frames(1);
  auto& gauge = w.component<engine::UiImage>("gauge");
  w.engine().call_action(w.component<GameScene>("drive"), "moveRight_fun");
  // The two waits straddle the five-second mark: at 4.9 seconds some fuel must be left, and at 5.1
  // the gauge must be exactly 0, not below it.
  w.seconds(4.9);
  EXPECT_GT(gauge.fill_amount(), 0.0f);
  // Shows that the gauge ran down while the car was really moving, not just while the action was
  // set.
  EXPECT_GT(w.at("frame").x, 1.0f);
  w.seconds(0.2);
  EXPECT_EQ(gauge.fill_amount(), 0.0f);
}

}  // namespace
}  // namespace taxi_test
