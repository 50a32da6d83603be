// Driving: a held button runs both wheel motors from the next physics step,
// a release switches them off, the last press or release sets the speed; the
// fuel gauge follows the buttons; arrival places stop the car.

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interaction/scale_script.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/scene_checker.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/physics_shape.h"
#include "platform/physics/wheel_joint.h"
#include "platform/ui/ui_image.h"
#include "scenes/boarding_hold.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/game_scene.h"
#include "scenes/petrol_bar_controller.h"
#include "tests/scenes/fixtures.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// Builds scenes in JSON, loads them into a headless world and checks driving, the fuel gauge, the
// stops and the scene checker. Presses go through named actions that change the flags of GameScene
// at once, while the wheel joints take up speed only in the next physics step, so tests step
// frames between a press and a look at the motors. PetrolBarController drains the gauge while its
// static barflag is set, and CarTriggerScene ends a drive when the expected car enters. The
// checker tests load no world: they break one scene description and read the list of problems.
Json driving_scene(Json place = Json()) {
  Json s = scene_with({
      object("jr", {{{"type", "WheelJoint"}}}),
      object("jf", {{{"type", "WheelJoint"}}}),
      object("sound", {{{"type", "AudioSource"}, {"clip", "sfx/engine"}}}),
      object("arrowR", {{{"type", "Scale_script"}, {"scale_pos", {1.2, 1.2}}}}),
      object("arrowL", {{{"type", "Scale_script"}, {"scale_pos", {1.2, 1.2}}}}),
      object("gauge", {{{"type", "UiImage"}}}),
      object("panel", Json::array(), false),
      object("petrol", {{{"type", "PetrolBarController"}, {"bar", "gauge"}, {"panelObj", "panel"}}}),
      object("drive", {{{"type", "GameScene"},
                        {"backwheel", "jr"},
                        {"frontwheel", "jf"},
                        {"audio", "sound"},
                        {"scale0", "arrowR"},
                        {"scale1", "arrowL"}}}),
  });
  // With a null place nothing is added and the drive object stays last in the list, which the
  // tests that edit objects.back() rely on.
  if (!place.is_null()) s["objects"].push_back(place);
  return s;
}

struct DrivingWorld : TestWorld {
  DrivingWorld(Json place = Json()) {
    load(driving_scene(std::move(place)).dump());
    // One frame has already run when a test body starts, so the steps counted in the tests come
    // after it.
    frames(1);
  }
  GameScene& drive() { return component<GameScene>("drive"); }
  // Actions are found by their exact spelling, and the spelling is uneven: the right button is
  // pressed with moveRight_fun but released with moveright_stop.
  void press(const std::string& action) { engine().call_action(drive(), action); }
  engine::WheelJoint& joint(const std::string& id) { return component<engine::WheelJoint>(id); }
  // Both joints' motor state, which must agree.
  std::pair<bool, float> motors() {
    // A mismatch is recorded as a failure but does not end the test; the values returned are then
    // those of jr alone.
    EXPECT_EQ(joint("jr").use_motor, joint("jf").use_motor);
    EXPECT_EQ(joint("jr").motor_speed, joint("jf").motor_speed);
    return {joint("jr").use_motor, joint("jr").motor_speed};
  }
};

TEST(GameScene, HoldingRightDrivesFromTheNextStepUntilRelease) {
  DrivingWorld w;
  EXPECT_THAT(w.take_log(), ::testing::Contains("Car Value here"));
  EXPECT_EQ(GameScene::instance.get(), &w.drive());
  w.press("moveRight_fun");
  // The press itself sets the flag, starts the drain and the engine sound and stops the idle tween
  // of its own arrow. The joints are left to the physics step, which is why the motors are still
  // off below.
  EXPECT_TRUE(w.drive().flagright);
  EXPECT_TRUE(PetrolBarController::barflag);
  EXPECT_TRUE(w.component<engine::AudioSource>("sound").is_playing());
  EXPECT_FALSE(w.component<Scale_script>("arrowR").is_enabled());
  EXPECT_TRUE(w.component<Scale_script>("arrowL").is_enabled());
  EXPECT_FALSE(w.motors().first);  // not before the next physics step
  w.frames(1);
  // Driving right is a negative speed and driving left a positive one, both 1000 in size while the
  // button was the last event.
  EXPECT_EQ(w.motors(), std::make_pair(true, -1000.0f));
  EXPECT_EQ(w.joint("jr").max_motor_torque, 10000.0f);

  w.press("moveright_stop");
  // The release switches the motors off directly but leaves the old -1000 on the joints. The new
  // speed of -500 is held only by GameScene, and reaches the joints in a later step only if a
  // button is still held.
  EXPECT_EQ(w.motors(), std::make_pair(false, -1000.0f));
  EXPECT_EQ(w.drive().motor_speed(), -500.0f);
  EXPECT_FALSE(PetrolBarController::barflag);
  EXPECT_FALSE(w.component<engine::AudioSource>("sound").is_playing());
  EXPECT_TRUE(w.component<Scale_script>("arrowR").is_enabled());
  w.frames(5);
  EXPECT_FALSE(w.motors().first);  // the car coasts
}

// The speed follows the order of button events, not the set of held buttons. The sequence here
// gives -1000 for right pressed, 1000 for left pressed, -500 for right released and 500 for left
// released.
TEST(GameScene, TheLastPressOrReleaseSetsTheSpeed) {
  DrivingWorld w;
  w.press("moveRight_fun");
  w.frames(1);
  // Right has not been released, so both buttons are held from here and the later press decides
  // the direction.
  w.press("moveLeft_fun");
  EXPECT_FALSE(w.component<Scale_script>("arrowL").is_enabled());
  w.frames(1);
  EXPECT_EQ(w.motors(), std::make_pair(true, 1000.0f));
  // Releasing right while left is held: off at once, on again at -500 at the next step.
  w.press("moveright_stop");
  EXPECT_FALSE(w.motors().first);
  EXPECT_FALSE(PetrolBarController::barflag);  // follows the last button event
  w.frames(1);
  EXPECT_EQ(w.motors(), std::make_pair(true, -500.0f));
  w.press("moveLeft_stop");
  EXPECT_EQ(w.drive().motor_speed(), 500.0f);
  // The speed of 500 stays inside GameScene: with no button held, no step switches the motors on
  // again.
  w.frames(2);
  EXPECT_FALSE(w.motors().first);
}

TEST(GameScene, AMotorSwitchedOffIsOnAgainAtTheNextStepWhileHeld) {
  DrivingWorld w;
  w.press("moveLeft_fun");
  w.frames(1);
  // Only one joint is switched off, so the agreement check in motors() also shows that the step
  // writes both joints again.
  w.joint("jf").set_use_motor(false);
  w.frames(1);
  EXPECT_EQ(w.motors(), std::make_pair(true, 1000.0f));
}

TEST(GameScene, DrivesWithoutIdleTweenObjects) {
  TestWorld w;
  Json s = driving_scene();
  // The drive object is the last one in the scene and GameScene is its only component, so this
  // reference reaches its fields. It must point into s itself, since the fields are erased before
  // s is dumped.
  auto& c = s["objects"].back()["components"][0];
  c.erase("scale0");
  c.erase("scale1");
  w.load(s.dump());
  w.frames(1);
  auto& drive = w.component<GameScene>("drive");
  for (const char* a : {"moveRight_fun", "moveright_stop", "moveLeft_fun", "moveLeft_stop"}) {
    w.engine().call_action(drive, a);
    // A frame after each action lets the physics step run in every button state, not just the
    // action handlers.
    w.frames(1);
  }
  EXPECT_TRUE(w.errors().empty());
}

TEST(PetrolBarController, TheGaugeEmptiesAfterFiveSecondsOfDriving) {
  DrivingWorld w;
  auto& gauge = w.component<engine::UiImage>("gauge");
  EXPECT_EQ(gauge.fill_amount(), 1.0f);
  EXPECT_EQ(PetrolBarController::waittime, 5.0f);
  w.press("moveRight_fun");
  // The fill falls by 1 / waittime per second, so 2.5 s of the 5 s take away half of it.
  w.seconds(2.5);
  EXPECT_NEAR(gauge.fill_amount(), 0.5f, 1e-3);
  w.press("moveright_stop");  // a pause keeps the fill
  w.seconds(1);
  EXPECT_NEAR(gauge.fill_amount(), 0.5f, 1e-3);
  EXPECT_FALSE(w.object("panel").is_active_self());
  // Left drains the same gauge as right: the remaining 0.5 lasts another 2.5 s.
  w.press("moveLeft_fun");
  w.seconds(2.5);
  w.frames(1);  // headless frames add up to 5 s only up to rounding
  EXPECT_EQ(gauge.fill_amount(), 0.0f);
  EXPECT_TRUE(w.object("panel").is_active_self());
  // Dropping the earlier lines makes the next comparison cover exactly one frame with an empty
  // gauge and a held button.
  w.take_log();
  w.frames(1);
  EXPECT_EQ(w.take_log(), (Lines{"in petrol bar scene", "Here Implement petrol handler"}));

  // The panel refills the gauge; the drain goes on from full.
  w.engine().call_action(w.component<PetrolBarController>("petrol"), "panel_fun");
  EXPECT_EQ(gauge.fill_amount(), 1.0f);
  EXPECT_FALSE(w.object("panel").is_active_self());
  EXPECT_EQ(w.take_log(), Lines{"Here Implement petrol handler"});
  // The left button was never released, so the drain resumes without a new press. One frame is
  // 1/60 s, and 1/60 of a second out of 5 s is 1/300 of the gauge.
  w.frames(1);
  EXPECT_NEAR(gauge.fill_amount(), 1.0f - 1.0f / 300.0f, 1e-5);
}

TEST(PetrolBarController, AZeroWaitTimeEmptiesTheGaugeWithoutANaN) {
  DrivingWorld w;
  auto& gauge = w.component<engine::UiImage>("gauge");
  PetrolBarController::waittime = 0.0f;
  // The flag is set directly instead of through a button, so the gauge is the only thing under
  // test.
  PetrolBarController::barflag = true;
  w.engine().run_frame(0.0);  // 1 / 0 × 0 would be NaN and freeze the gauge
  // The gauge must read exactly empty even though no time has passed, so a zero wait time cannot
  // depend on the frame length.
  EXPECT_EQ(gauge.fill_amount(), 0.0f);
}

// Returns three objects: the stop, the car it expects and a stranger. The ids used for lookups
// differ from the names that the trigger compares: parent_name is matched with the stop's own name
// and child_name with the name of what enters, here TaxiBody.
Json place(const std::string& name, bool wheels = true) {
  Json c = {{"type", "CarTriggerScene"},
            {"parent_name", "Stop1"},
            {"child_name", "TaxiBody"},
            {"animerebind", "flag"},
            {"animename", "wave"},
            {"obj_false", {"sign"}},
            {"listofanime", {"crowd"}},
            {"listofparticle", {"sparkle"}},
            {"listofaudio", {"cheer"}}};
  // Leaving the joints out gives a stop that still reacts but has no hold on the car.
  if (wheels) {
    c["backwheel"] = "jr";
    c["frontwheel"] = "jf";
  }
  // The box comes first and the trigger second; the checker cases below edit the trigger as
  // components[1].
  Json p = object("stop", {{{"type", "PhysicsBox"}, {"is_trigger", true}}, c});
  p["name"] = name;
  // The flag has to stay the first child, because the looping case reaches its wave state through
  // children[0].
  p["children"] = Json::array({
      object("flag", {animation({"wave"}, false)}),
      object("sign"),
      object("crowd", {{{"type", "AnimController"}, {"enabled", false}}}),
      object("sparkle", {{{"type", "ParticleEmitter"}}}),
      object("cheer", {{{"type", "AudioSource"}}}),
  });
  Json taxi = object("taxi", {{{"type", "PhysicsBox"}}});
  taxi["name"] = "TaxiBody";
  Json other = object("other", {{{"type", "PhysicsBox"}}});
  other["name"] = "Tyre";
  return Json::array({p, taxi, other});
}

struct PlaceWorld : TestWorld {
  explicit PlaceWorld(const std::string& name = "Stop1", bool wheels = true) {
    Json s = driving_scene();
    for (auto& o : place(name, wheels)) s["objects"].push_back(o);
    load(s.dump());
    frames(1);
    // Lines logged while loading are dropped, so each test sees only what entering the stop logs.
    take_log();
  }
  // Calls the trigger handler directly, with no bodies moved into contact. An error thrown by the
  // handler is not caught here, so a test that expects one wraps the call in guard().
  void enter(const std::string& id) { component<CarTriggerScene>("stop").on_trigger_entered_2d(object(id)); }
};

TEST(CarTriggerScene, TheExpectedCarStopsAndThePlaceReacts) {
  PlaceWorld w;
  auto& drive = w.component<GameScene>("drive");
  w.engine().call_action(drive, "moveRight_fun");
  w.frames(1);
  w.take_log();
  w.enter("taxi");
  EXPECT_EQ(w.take_log(), Lines{"car Flag1 =True"});
  EXPECT_TRUE(w.component<CarTriggerScene>("stop").has_arrived());
  EXPECT_FALSE(w.component<engine::PhysicsBox>("taxi").is_enabled());
  // Clearing the flag matters as much as stopping the motors: with it still set, the next physics
  // step would switch them on again.
  EXPECT_FALSE(drive.flagright);
  for (const char* id : {"jr", "jf"}) {
    const auto& j = w.component<engine::WheelJoint>(id);
    EXPECT_FALSE(j.use_motor);
    // Arrival also zeroes the speed on the joints, unlike a button release, which leaves the last
    // one there. The torque limit is kept.
    EXPECT_EQ(j.motor_speed, 0.0f);
    EXPECT_EQ(j.max_motor_torque, 10000.0f);
  }
  auto& flag = w.component<engine::AnimController>("flag");
  EXPECT_EQ(flag.current_state(), "wave");
  EXPECT_TRUE(flag.is_enabled());
  EXPECT_TRUE(w.component<engine::AnimController>("crowd").is_enabled());
  EXPECT_TRUE(w.component<engine::ParticleEmitter>("sparkle").is_playing());
  EXPECT_TRUE(w.component<engine::AudioSource>("cheer").is_playing());
  EXPECT_FALSE(w.object("sign").is_active_self());
  // The button is still held, but the motors stay off; its release is the normal one.
  w.frames(3);
  EXPECT_FALSE(w.component<engine::WheelJoint>("jr").use_motor);
  w.engine().call_action(drive, "moveright_stop");
  EXPECT_TRUE(w.errors().empty());
}

TEST(CarTriggerScene, OtherNamesAreIgnoredSilently) {
  {
    PlaceWorld w;
    // This object's name is Tyre, not the expected TaxiBody, so the stop does nothing, not even
    // log.
    w.enter("other");
    EXPECT_TRUE(w.take_log().empty());
    EXPECT_TRUE(w.object("sign").is_active_self());
    EXPECT_TRUE(w.component<engine::PhysicsBox>("other").is_enabled());
  }
  PlaceWorld w("Stop2");  // the place's own name differs from parent_name
  w.enter("taxi");
  EXPECT_TRUE(w.take_log().empty());
  EXPECT_TRUE(w.component<engine::PhysicsBox>("taxi").is_enabled());
}

TEST(CarTriggerScene, APlaceWithoutJointsReactsButDoesNotStopTheCar) {
  PlaceWorld w("Stop1", false);
  auto& drive = w.component<GameScene>("drive");
  w.engine().call_action(drive, "moveLeft_fun");
  // No step has run since the press, so the motors are still off on arrival and start only in the
  // frame below, proving that the stop left the drive alone.
  w.enter("taxi");
  EXPECT_TRUE(drive.flagleft);
  EXPECT_FALSE(w.object("sign").is_active_self());
  w.frames(1);
  EXPECT_TRUE(w.component<engine::WheelJoint>("jr").use_motor);
}

TEST(CarTriggerScene, AnEnteringObjectWithoutABoxStopsTheReaction) {
  PlaceWorld w;
  // The name still matches, so the handler gets past its name checks and fails on the missing box.
  w.object("taxi").remove(w.component<engine::PhysicsBox>("taxi"));
  w.engine().guard(&w.component<CarTriggerScene>("stop"), "trigger", [&] { w.enter("taxi"); });
  ASSERT_EQ(w.errors().size(), 1u);
  EXPECT_THAT(w.errors()[0], ::testing::HasSubstr("has no PhysicsBox"));
  // The box is needed before anything else happens, so a failed arrival leaves no half-done
  // reaction behind.
  EXPECT_FALSE(w.component<CarTriggerScene>("stop").has_arrived());
  EXPECT_TRUE(w.object("sign").is_active_self());
}

TEST(GameScene, CheckerWantsTheSoundAndIdleTweens) {
  TestWorld w;
  Json s = driving_scene();
  auto& c = s["objects"].back()["components"][0];
  c.erase("audio");
  // The gauge exists but carries only a UiImage, so this tests for the wrong kind of component,
  // not for an unknown id.
  c["scale0"] = "gauge";
  w.add_scene("Fixture", s.dump());
  const auto problems = engine::check_scene(w.project(), w.engine().registry(), "Fixture");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_THAT(problems[0], ::testing::HasSubstr("GameScene.audio: must be set"));
  EXPECT_THAT(problems[1], ::testing::HasSubstr("GameScene.scale0: 'gauge' needs a Scale_script"));
}

// A stop where someone gets in waits for its own animation: the checker names
// the object and the field of what would leave the car waiting for ever.
TEST(BoardingHold, CheckerNamesWhatTheWaitNeeds) {
  struct Case {
    const char* what;
    // Receives the stop and its BoardingHold, both as references into the JSON, so a case can edit
    // either one.
    std::function<void(Json& stop, Json& hold)> change;
    const char* problem;
  };
  // Each case breaks one thing only, and its text must name both the object and the field. The
  // case that erases components[1] shifts the hold within the array, so it must not use its hold
  // reference afterwards.
  const std::vector<Case> cases = {
      {"no passenger", [](Json&, Json& hold) { hold.erase("passenger"); }, "'stop': BoardingHold.passenger: must be set"},
      {"a looping walk", [](Json& stop, Json&) { stop["children"][0]["components"][0]["states"]["wave"]["loop"] = true; },
       "'stop': BoardingHold.object: state 'wave' of 'flag' loops"},
      {"no such state", [](Json& stop, Json&) { stop["components"][1]["animename"] = "jump"; },
       "'stop': BoardingHold.object: animerebind 'flag' has no state 'jump'"},
      {"no animation", [](Json& stop, Json&) { stop["components"][1].erase("animerebind"); },
       "'stop': BoardingHold.object: its CarTriggerScene needs an animerebind"},
      {"not at a stop", [](Json& stop, Json&) { stop["components"].erase(1); },
       "'stop': BoardingHold.object: a stop where someone gets in or out needs a CarTriggerScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld w;
    Json s = driving_scene();
    Json objects = place("Stop1");
    Json& stop = objects[0];
    // Added before the change, as the third component behind the box and the trigger, so the
    // indices used by the cases hold.
    stop["components"].push_back({{"type", "BoardingHold"}, {"passenger", "sign"}});
    c.change(stop, stop["components"].back());
    // The objects are copied into the scene here, so the change has to come first to have any
    // effect.
    for (auto& o : objects) s["objects"].push_back(o);
    w.add_scene("Fixture", s.dump());
    const auto problems = engine::check_scene(w.project(), w.engine().registry(), "Fixture");
    // Exactly one problem is allowed, so the shared scene and stop must themselves satisfy the
    // checker.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_THAT(problems[0], ::testing::HasSubstr(c.problem));
  }
}

}  // namespace
}  // namespace taxi_test
