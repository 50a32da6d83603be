// The fuel station (fuelling fills the bar, a pause keeps it, the animation
// starts once) and the repair scene (the scroller dressed per car, the
// repair ending at the car's own value).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "interaction/trigger_script.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/view/sprite_renderer.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "scenes/scene1.h"
#include "scenes/scene2.h"
#include "scenes/selection_scene.h"
#include "tests/scenes/fixtures.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// Scene1 takes its things by position: the camera animation, the pump sound, then the nozzle. The
// camera's controller starts disabled, so the tests can tell when fuelling switches it on.
Json fuel_scene(float waittime) {
  Json s = scene_with({});
  add_objects(s, "car", 9);
  s["objects"].push_back(object("cam", {animation({"maincam1", "maincam3"}, false)}));
  s["objects"].push_back(object("pump", {{{"type", "AudioSource"}}}));
  s["objects"].push_back(object("nozzle", {{{"type", "Scale_script"}, {"scale_pos", {1.2, 1.2}}}}));
  s["objects"].push_back(object("image", {{{"type", "UiImage"}}}));
  s["objects"].push_back(object("station", {{{"type", "Scene1"},
                                             {"listofcar", ids("car", 9)},
                                             {"listofthings", {"cam", "pump", "nozzle"}},
                                             {"bar", "image"},
                                             {"waittime", waittime}}}));
  return s;
}

// Wraps the fuel scene for one test. The TestWorld base is complete before `before` runs, so
// statics set there survive until the scene reads them. The one frame after loading lets the
// scene's first update pass before a test acts.
struct FuelWorld : TestWorld {
  // `before` runs after the new run's reset and before the scene loads.
  explicit FuelWorld(float waittime = 2.0f, const std::function<void()>& before = [] {}) {
    before();
    load(fuel_scene(waittime).dump());
    frames(1);
  }
  Scene1& station() { return component<Scene1>("station"); }
  void act(const std::string& a) { engine().call_action(station(), a); }
  float fill() { return component<engine::UiImage>("image").fill_amount(); }
};

TEST(Scene1, SetUpShowsTheCarAndStartsEmpty) {
  FuelWorld w(2.0f, [] {
    // The counter is a static and may hold a value from an earlier scene; 12 stands for such a
    // leftover, which loading must clear to 0.
    TriggerScript::val = 12;
    SelectionScene::carvalue = 3;
  });
  EXPECT_EQ(Scene1::carcount, 3);
  EXPECT_EQ(Scene1::count, 1.0f);
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_EQ(w.fill(), 0.0f);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(w.object("car" + std::to_string(i)).is_active_self(), i == 3);
  EXPECT_THAT(w.take_log(), ::testing::Contains("Car Value here"));
}

TEST(Scene1, FuellingFillsTheBarAndAPauseKeepsIt) {
  FuelWorld w;
  auto& cam = w.component<engine::AnimController>("cam");
  w.act("fueldown_fun");
  EXPECT_TRUE(w.component<engine::AudioSource>("pump").is_playing());
  EXPECT_EQ(cam.current_state(), "maincam3");
  EXPECT_TRUE(cam.is_enabled());
  EXPECT_TRUE(Scene1::barflag);
  w.take_log();
  // The log was emptied just before, so the comparison shows that one fuelling frame writes
  // exactly one line.
  w.frames(1);
  EXPECT_EQ(w.take_log(), Lines{"in bar fill"});
  // One frame has already run, so this completes one second of fuelling. With a wait time of 2 the
  // bar is then at 1 / 2 = 0.5.
  w.seconds(1.0 - 1.0 / 60.0);
  EXPECT_NEAR(w.fill(), 0.5f, 1e-3);

  w.act("fuelup_fun");
  EXPECT_FALSE(cam.is_enabled());
  EXPECT_FALSE(w.component<engine::AudioSource>("pump").is_playing());
  // A full second passes without fuelling. If time still counted during the pause, the bar would
  // be full here.
  w.seconds(1.0);
  EXPECT_NEAR(w.fill(), 0.5f, 1e-3);

  // Fuelling again resumes the animation without restarting it.
  w.seconds(0.0);
  const double before = cam.state_time();
  w.act("fueldown_fun");
  // A restart would set the state time back to 0. Equality shows that the controller was only
  // enabled again in the state it was in.
  EXPECT_EQ(cam.state_time(), before);
  // The bar continues from 0.5, and 1.5 seconds would add 0.75. The result is held at 1, not 1.25.
  w.seconds(1.5);
  EXPECT_EQ(w.fill(), 1.0f);
  w.take_log();
  w.frames(1);  // at the limit it still counts as growing, and stays full
  EXPECT_EQ(w.take_log(), Lines{"in bar fill"});
  EXPECT_EQ(w.fill(), 1.0f);
}

TEST(Scene1, FuellingPausesTheNozzlesIdleTween) {
  FuelWorld w;
  w.frames(1);
  auto& tweens = engine::tweens(w.engine());
  // Taken while the tween is under way. The exact comparison after 0.2 seconds therefore fails if
  // even one step gets through.
  const engine::Vec3 before = w.object("nozzle").local_scale();
  w.act("fueldown_fun");
  w.seconds(0.2);
  EXPECT_EQ(w.object("nozzle").local_scale(), before);
  w.act("fuelup_fun");
  w.seconds(0.2);
  EXPECT_NE(w.object("nozzle").local_scale(), before);
  // The tween must still exist after the release: fuelling pauses it and does not remove it.
  EXPECT_TRUE(tweens.is_tweening(w.object("nozzle")));
}

TEST(Scene1, StoppingWithoutStartingLeavesTheBar) {
  FuelWorld w;
  // A release can arrive without a press, for example when the pointer was pressed elsewhere. It
  // must neither fill the bar nor report an error.
  w.act("fuelup_fun");
  w.frames(5);
  EXPECT_EQ(w.fill(), 0.0f);
  EXPECT_TRUE(w.errors().empty());
  w.act("petrol_fun");
  EXPECT_EQ(w.component<engine::AnimController>("cam").current_state(), "maincam1");
}

TEST(Scene1, AZeroWaitTimeFillsInTheFirstFuellingFrame) {
  FuelWorld w(0.0f);
  w.act("fueldown_fun");
  // Both the frame time and the wait time are 0, so a plain elapsed / waittime would be 0 / 0,
  // which is not a number. The scene has to treat this case as full.
  w.engine().run_frame(0.0);
  EXPECT_EQ(w.fill(), 1.0f);
}

// A scroller of 8 entries; car c has 8 - c parts (car 8 none).
Json repair_scene() {
  Json s = scene_with({});
  add_objects(s, "car", 9);
  add_objects(s, "phys", 9);
  for (int i = 0; i < 8; ++i) {
    s["objects"].push_back(object("entry" + std::to_string(i), {{{"type", "SpriteRenderer"}, {"sprite", "blank"}}}));
  }
  Json c = {{"type", "Scene2"}, {"listofScrolbar", ids("entry", 8)}, {"listofcar", ids("car", 9)},
            {"listofcarphysics", ids("phys", 9)}, {"listofthings", {"t0", "content", "tray", "cam"}}};
  for (int car = 0; car < 9; ++car) {
    Json parts = Json::array();
    // Each part's id is also its sprite name, so a scroller entry's sprite tells which car and
    // which part it was dressed from. Car 3 gets part3_0 to part3_4; car 8 gets an empty list but
    // still needs its key.
    for (int p = 0; p < 8 - car; ++p) {
      const std::string id = "part" + std::to_string(car) + "_" + std::to_string(p);
      s["objects"].push_back(object(id, {{{"type", "SpriteRenderer"}, {"sprite", id}}}));
      parts.push_back(id);
    }
    c["listofcarpart" + std::to_string(car)] = parts;
  }
  s["objects"].push_back(object("t0"));
  // The height of 1200 is 150 for each of the 8 entries, which the scroller test relies on when it
  // expects the content to shrink.
  s["objects"].push_back(object("content", {{{"type", "UiRect"}, {"size", {300, 1200}}}}));
  s["objects"].push_back(object("tray"));
  s["objects"].push_back(object("cam", {animation({"maincam1"}, false)}));
  s["objects"].push_back(object("repair", {c}));
  Json part = object("wheelpart", {{{"type", "BoxCollider"}}});
  s["objects"].push_back(part);
  // The lists rise by a different step from car to car, so taking the wrong row gives a visibly
  // wrong value.
  s["objects"].push_back(object("sizer", {{{"type", "ScollerPosSet"},
                                           {"part", "wheelpart"},
                                           {"listofscale", vectors(9, 1.0f, 2.0f, 0.5f)},
                                           {"listofBCcenter", vectors(9, 0.0f, 1.0f, 0.1f)},
                                           {"listofBCsize", vectors(9, 2.0f, 3.0f, 1.0f)}}}));
  return s;
}

TEST(Scene2, TheScrollerShowsTheCarsPartsAndLosesTheRest) {
  for (const int car : {0, 3}) {
    SCOPED_TRACE(car);
    TestWorld w;
    TriggerScript::val = 4;
    SelectionScene::carvalue = car;
    w.load(repair_scene().dump());
    EXPECT_EQ(TriggerScript::val, 0);
    EXPECT_EQ(Scene2::count, car);
    const int parts = 8 - car;
    for (int i = 0; i < parts; ++i) {
      EXPECT_EQ(w.component<engine::SpriteRenderer>("entry" + std::to_string(i)).sprite,
                "part" + std::to_string(car) + "_" + std::to_string(i));
    }
    // Entries without a part are destroyed, not hidden: looking one up throws. For car 3 these are
    // entries 5 to 7.
    for (int i = parts; i < 8; ++i) EXPECT_THROW(w.object("entry" + std::to_string(i)), std::runtime_error);
    // For car 3 the height falls by 3 x 150 to 750, which is room for its 5 parts. The width does
    // not change.
    EXPECT_EQ(w.component<engine::UiRect>("content").size, (engine::Vec2{300, 1200.0f - 150.0f * car}));
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(w.object("car" + std::to_string(i)).is_active_self(), i == car);
      EXPECT_EQ(w.object("phys" + std::to_string(i)).is_active_self(), i == car);
    }
    EXPECT_THAT(w.take_log(), ::testing::Contains("Car Selection Value here"));
  }
}

TEST(Scene2, TheRepairEndsAtEachCarsOwnValue) {
  struct Case {
    int car, end;
    bool hides;
  };
  // The end value is not the number of parts: car 7 has one part and ends at 8, and car 8 has none
  // and ends at 10. Cars 6 and 8 are the two that leave the tray showing.
  for (const Case c : {Case{0, 8, true}, Case{1, 8, true}, Case{2, 8, true}, Case{7, 8, true}, Case{3, 7, true},
                       Case{4, 9, true}, Case{5, 9, true}, Case{6, 11, false}, Case{8, 10, false}}) {
    SCOPED_TRACE("car " + std::to_string(c.car));
    TestWorld w;
    SelectionScene::carvalue = c.car;
    w.load(repair_scene().dump());
    w.frames(1);
    // One below the end must do nothing, even over two frames; the counter keeping its value shows
    // that the repair is still open.
    TriggerScript::val = c.end - 1;
    w.frames(2);
    EXPECT_EQ(TriggerScript::val, c.end - 1);
    w.take_log();
    TriggerScript::val = c.end;
    // A single frame has to notice the value, reset the counter and start the camera. The log was
    // emptied before, so a second "Next Step " would fail the comparison.
    w.frames(1);
    EXPECT_EQ(TriggerScript::val, 0);
    EXPECT_EQ(w.take_log(), Lines{"Next Step "});
    EXPECT_EQ(w.object("tray").is_active_self(), !c.hides);
    auto& cam = w.component<engine::AnimController>("cam");
    EXPECT_EQ(cam.current_state(), "maincam1");
    EXPECT_TRUE(cam.is_enabled());
    EXPECT_TRUE(w.errors().empty());
  }
}

TEST(Scene2, ACounterThatSkipsTheValueNeverEnds) {
  TestWorld w;
  SelectionScene::carvalue = 3;
  w.load(repair_scene().dump());
  TriggerScript::val = 6;
  w.frames(1);
  // Car 3 ends at exactly 7. The scene compares for equality once a frame, so a counter going from
  // 6 to 8 between frames is never seen at 7 and the repair stays open.
  TriggerScript::val = 8;  // two parts counted between two frames
  w.frames(3);
  EXPECT_EQ(TriggerScript::val, 8);
  EXPECT_TRUE(w.object("tray").is_active_self());
  // Car numbers run from 0 to 8, so 12 has no end value and gives an empty optional.
  EXPECT_EQ(Scene2::end_value(12), std::nullopt);
}

TEST(ScollerPosSet, FitsThePartToTheChosenCar) {
  TestWorld w;
  SelectionScene::carvalue = 2;
  w.load(repair_scene().dump());
  // Row 2 of the scale list is 1 + 2 x 0.5 = 2 by 2. The lists hold 2D vectors, so z becomes 0.
  EXPECT_EQ(w.object("wheelpart").local_scale(), (engine::Vec3{2.0f, 2.0f, 0.0f}));
  const auto& box = w.component<engine::BoxCollider>("wheelpart");
  EXPECT_EQ(box.center, (engine::Vec3{0.2f, 1.0f, 0.0f}));
  // The centre is 2 x 0.1 = 0.2 by 1 and the size 2 + 2 x 1 = 4 by 3. These steps lose nothing in
  // float, so exact comparison works.
  EXPECT_EQ(box.size, (engine::Vec3{4.0f, 3.0f, 0.0f}));
  // The repair scene's copy was made first in this file: it logs this visit's car.
  EXPECT_THAT(w.take_log(), ::testing::Contains("Car Selection Value here2"));
}

}  // namespace
}  // namespace taxi_test
