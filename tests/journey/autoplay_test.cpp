// The autoplay on small scenes of its own: what it taps and never taps, how
// it carries tools to targets and holds them, holds the pump and the drive,
// pages to the wanted car, and that it says what it waits for when stuck.

#include <gtest/gtest.h>

#include "interaction/trigger_script.h"
#include "platform/input/pointer_system.h"
#include "platform/object/scene_object.h"
#include "platform/system/system_service.h"
#include "platform/ui/ui_image.h"
#include "scenes/bar_obj.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/scene1.h"
#include "scenes/selection_scene.h"
#include "tests/journey/fixtures/autoplay_scenes.h"
#include "tests/journey/fixtures/autoplay_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;
namespace fx = autoplay_scenes;

// Finds inactive objects as well, which a search among the active ones would miss; that is how the
// soap can be checked after it has been put away. A missing name throws, so callers need no null
// check, but they must not ask for an object of a scene that has been left.
engine::SceneObject& by_name(AutoplayWorld& w, const std::string& name) {
  for (const auto& o : w.engine().objects()) {
    if (o->name() == name && !o->is_gone()) return *o;
  }
  throw std::runtime_error("no object named " + name);
}

std::string errors_of(AutoplayWorld& w) {
  std::string out;
  for (const auto& e : w.engine().log().errors()) out += e + "\n";
  return out;
}

TEST(AutoplayButtons, AcceptsThenGoesOnAndNeverPressesLinksExitSoundOrBack) {
  AutoplayWorld w;
  w.add_scene("Menu", fx::menu());
  w.add_scene("Second", fx::empty_scene());
  taxi::AutoplayOptions o;
  o.scene_limit = 1;
  w.start("Menu", o);
  ASSERT_TRUE(w.play(20.0));
  // The whole list is compared, so this one check also proves what was not pressed: a tap on a
  // link, exit, sound or back button would add a line.
  EXPECT_EQ(w.decisions(), (Lines{"scene Menu", "tap AcceptButton", "tap NextButton", "scene Second",
                                  "done: 1 scene change(s)"}));
  EXPECT_EQ(w.settings().get_int("privacy"), 1);
  const auto& system = engine::system_service(w.engine());
  EXPECT_TRUE(system.requests().empty()) << "a link or quitting was asked for";
  // A quit request counts as a failure only while the autoplay is still playing; once it is done,
  // one is allowed.
  EXPECT_FALSE(system.quit_requested() && !w.player().done());
  const auto s = w.player().summary(w.engine());
  EXPECT_TRUE(s.finished);
  EXPECT_EQ(s.scenes, (Lines{"Menu", "Second"}));
  EXPECT_EQ(s.engine_errors, 0u) << errors_of(w);
}

TEST(AutoplayButtons, QuittingAskedByTheGameIsRecordedNotCarriedOut) {
  AutoplayWorld w;
  w.add_scene("Menu", fx::menu());
  w.start("Menu");
  auto* device = w.engine().service<taxi::RecordingSystemService>();
  ASSERT_NE(device, nullptr);
  // If the game reached some other service, the checks below would pass on this device and prove
  // nothing about what the game's own quitting does.
  ASSERT_EQ(&engine::system_service(w.engine()), device) << "the game must reach the recording device";
  device->quit();
  // The two answers differ on purpose: one remembers that quitting was asked for, the other is
  // what would end the run, and it has to stay false.
  EXPECT_TRUE(device->quit_asked());
  EXPECT_FALSE(device->quit_requested()) << "a window would close";
  ASSERT_EQ(device->requests().size(), 1u);
  EXPECT_EQ(device->requests()[0].kind, engine::SystemService::Request::Kind::Quit);
}

TEST(AutoplayTools, CarriesEachToolToItsTargetsGuidedFirstAndTouchesAPlainTargetOnce) {
  AutoplayWorld w;
  w.add_scene("Wash", fx::wash());
  w.start("Wash");
  ASSERT_TRUE(w.play(30.0, [] { return TriggerScript::val == 5; }));
  // A while more: the plain target is touched once, the hose's spot waits.
  w.play(10.0);
  // Five targets count: three dirt spots, the foam and the rinse bring the counter from 0 to 5.
  // The bucket is touched as well but adds nothing, so the counter still reads 5 after ten more
  // seconds.
  EXPECT_EQ(TriggerScript::val, 5);
  EXPECT_EQ(w.decisions(), (Lines{"scene Wash", "drag Sponge to DirtSpot2", "drag Sponge on to DirtSpot1",
                                  "drag Sponge on to DirtSpot3", "drag Brush to FoamSpot", "drag Slider to RinseSpot",
                                  "drag Sponge to Bucket"}));
  EXPECT_FALSE(engine::pointer(w.engine()).is_down());
  EXPECT_TRUE(w.engine().log().errors().empty()) << errors_of(w);
}

TEST(AutoplayTools, PicksUpAToolWhoseTargetWakesOnlyWhileItIsHeld) {
  fx::Json cloth = fx::tool("cloth", "Cloth", -4, 0);
  // The index relies on the order in which the fixture lists a tool's components. Naming the
  // sparkle here is what wakes it when the cloth is picked up.
  cloth["components"][2]["listofbc_true"] = {"Sparkle"};
  fx::Json sparkle = fx::spot("Sparkle", 3, 0, "Cloth");
  // The target starts disabled, so at first no live target wants the cloth. An autoplay that
  // lifted tools only for live targets would wait here for good.
  sparkle["components"][0]["enabled"] = false;
  AutoplayWorld w;
  w.add_scene("Polish", fx::Json{{"objects", {fx::camera(), cloth, sparkle}}}.dump());
  w.start("Polish");
  EXPECT_TRUE(w.play(10.0, [] { return TriggerScript::val == 1; }));
  EXPECT_EQ(w.decisions(), (Lines{"scene Polish", "drag Cloth to Sparkle"}));
}

TEST(AutoplayTools, HoldsTheSoapOnTheRoofUntilTheBarCompletesTheStep) {
  AutoplayWorld w;
  w.add_scene("Hold", fx::hold());
  w.start("Hold");
  // The counter is set by hand because a full bar moves on only from certain steps: from 17 it
  // leads to 18, while at step 0, as the next test shows, nothing follows.
  TriggerScript::val = 17;  // the wash has come to its first held step
  double held_from = -1.0;
  // The last argument runs during play and notes when the bar's flag is first seen. The -1 means
  // not yet, so later frames leave the first time alone.
  ASSERT_TRUE(w.play(20.0, [] { return TriggerScript::val == 18; }, [&] {
    if (held_from < 0.0 && barObj::barflag) held_from = w.engine().clock().time();
  }));
  // Without this check an unseen contact would slip through: with -1 still in place, a step
  // completed at 1.0 s would measure as 2.0 s of holding.
  ASSERT_GE(held_from, 0.0);
  // The bar's two seconds of contact, not a frame less.
  EXPECT_GE(w.engine().clock().time() - held_from, 2.0 - 0.05);
  EXPECT_TRUE(w.logged("Trigger Value =18"));
  EXPECT_FALSE(by_name(w, "Soap").is_active_self()) << "the completion puts the soap away";
  // One more second shows that the autoplay lets go by itself and does not reach for the soap
  // again.
  w.play(1.0);
  EXPECT_FALSE(engine::pointer(w.engine()).is_down());
  EXPECT_EQ(w.decisions(), (Lines{"scene Hold", "drag Soap to Roof"}));
  EXPECT_TRUE(w.engine().log().errors().empty()) << errors_of(w);
}

TEST(AutoplayTools, LeavesAHeldTargetWhoseFullBarLeadsNowhere) {
  AutoplayWorld w;
  w.add_scene("Hold", fx::hold());
  w.start("Hold");  // step 0: the bar fills, but no step follows
  // The time is long enough for the bar to fill and for a second try to show up; the list below
  // must hold a single drag and a single leave.
  w.play(15.0);
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_EQ(w.decisions(),
            (Lines{"scene Hold", "drag Soap to Roof", "leave Soap from Roof: the bar is full but nothing follows"}));
  EXPECT_FALSE(engine::pointer(w.engine()).is_down());
}

TEST(AutoplayHeld, PumpsUntilTheFuelBarIsFullAndMoreUntilTheWayOnShows) {
  AutoplayWorld w;
  w.add_scene("Fuel", fx::fuel());
  w.add_scene("Second", fx::empty_scene());
  taxi::AutoplayOptions o;
  o.scene_limit = 1;
  w.start("Fuel", o);
  // The reference belongs to an object of the fuel scene, so it is read only before the longer
  // play below, which leaves that scene.
  const auto& bar = *by_name(w, "fuelbar").get<engine::UiImage>();
  w.play(1.0);
  EXPECT_TRUE(Scene1::barflag) << "pumping";
  EXPECT_LT(bar.fill_amount(), 1.0f);
  ASSERT_TRUE(w.play(20.0));
  // The pump is held twice: the first release comes at the full bar, the second once the next
  // button shows. Only then is that button tapped.
  EXPECT_EQ(w.decisions(), (Lines{"scene Fuel", "hold PumpButton until the fuel bar is full",
                                  "release PumpButton: the fuel bar is full",
                                  "hold PumpButton again: the bar is full but nothing leads on yet",
                                  "release PumpButton: the fuel bar is full, the way on is shown", "tap NextButton",
                                  "scene Second", "done: 1 scene change(s)"}));
  EXPECT_TRUE(w.engine().log().errors().empty()) << errors_of(w);
}

TEST(AutoplayHeld, DrivesToEveryStopRefillsTheGaugeAndGoesOn) {
  AutoplayWorld w;
  w.add_scene("Road", fx::drive());
  w.add_scene("Second", fx::empty_scene());
  taxi::AutoplayOptions o;
  o.scene_limit = 1;
  w.start("Road", o);
  int reached = 0;
  ASSERT_TRUE(w.play(60.0, {}, [&] {
    // Once the road is left its stops no longer exist and by_name would throw, so the count stays
    // at the highest value seen before.
    if (w.engine().scene_name() != "Road") return;
    int n = 0;
    for (const char* stop : {"Stop1", "Stop2"}) n += by_name(w, stop).get<CarTriggerScene>()->has_arrived() ? 1 : 0;
    reached = std::max(reached, n);
  }));
  EXPECT_EQ(reached, 2);
  // The number in brackets is what remains, falling from 2 to 1 to 0. The gauge is refilled after
  // the last stop and before the tap that leads on, which pins that order as well.
  EXPECT_EQ(w.decisions(),
            (Lines{"scene Road", "hold RightButton until the next stop (2 to go)",
                   "release RightButton: a stop is reached (1 to go)", "hold RightButton until the next stop (1 to go)",
                   "release RightButton: a stop is reached (0 to go)", "tap RefillButton", "tap NextButton",
                   "scene Second", "done: 1 scene change(s)"}));
  EXPECT_TRUE(w.engine().log().errors().empty()) << errors_of(w);
}

TEST(AutoplayCars, PagesTheShortestWayToTheWantedCarAndChoosesIt) {
  struct Case {
    int car;
    int right, left;  // arrow taps
  };
  // The nine cars form a ring and paging starts at car 0, so the middle is where the direction
  // turns: car 4 is 4 taps to the right against 5 to the left, car 5 is 4 to the left against 5 to
  // the right, and car 8 is one tap back over the start.
  for (const Case c : {Case{0, 0, 0}, Case{3, 3, 0}, Case{4, 4, 0}, Case{5, 0, 4}, Case{8, 0, 1}}) {
    SCOPED_TRACE("car " + std::to_string(c.car));
    AutoplayWorld w;
    w.add_scene("Cars", fx::cars());
    w.add_scene("Second", fx::empty_scene());
    taxi::AutoplayOptions o;
    o.car = c.car;
    o.scene_limit = 1;
    w.start("Cars", o);
    ASSERT_TRUE(w.play(30.0));
    // The chosen car is static, so it can still be read after the selection scene has been left.
    EXPECT_EQ(SelectionScene::carvalue, c.car);
    int right = 0, left = 0, choose = 0;
    for (const auto& d : w.decisions()) {
      // An arrow's line is matched by its beginning, so text after the button's name does not
      // matter; the choose line must match in full. Each comparison adds 0 or 1.
      right += d.rfind("tap RightArrow", 0) == 0;
      left += d.rfind("tap LeftArrow", 0) == 0;
      choose += d == "tap ChooseButton";
    }
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(choose, 1);
    EXPECT_TRUE(w.engine().log().errors().empty()) << errors_of(w);
  }
}

TEST(AutoplayStuck, GivesUpAfterTheStallTimeSayingWhatItWaitsFor) {
  AutoplayWorld w;
  w.add_scene("Wash", fx::wash());
  taxi::AutoplayOptions o;
  o.stall_seconds = 20.0;
  w.start("Wash", o);
  // Giving up ends the run too, so play returns true here although the summary says it did not
  // finish.
  ASSERT_TRUE(w.play(60.0));
  const auto s = w.player().summary(w.engine());
  EXPECT_FALSE(s.finished);
  EXPECT_EQ(s.stuck,
            "step counter 5; counting target MudPatch wants Hose (not on show); plain target Bucket wants Sponge "
            "(tried); no button to press");
  EXPECT_EQ(w.decisions().back(), "gave up in Wash after 20 s without progress, waiting for " + s.stuck);
  // The wait of 20 s starts at the last progress, not at the start of the scene, so the time
  // played before it comes on top: between 20 and 30 s in all is accepted.
  EXPECT_NEAR(s.simulated_seconds, 20.0 + 5.0, 5.0);
}

TEST(AutoplayStuck, AButtonThatChangesNothingIsNotTakenForProgress) {
  // A refill button outside its panel stays on show whatever it does.
  fx::Json gauge = {{"id", "gauge"}, {"components", fx::Json::array({{{"type", "UiImage"}}})}};
  fx::Json petrol = {{"id", "petrol"},
                     {"components", fx::Json::array({{{"type", "PetrolBarController"}, {"bar", "gauge"}}})}};
  fx::Json ui = fx::canvas({fx::button("refill", "RefillButton", 0, 0, {fx::call("PetrolBarController", "panel_fun", "petrol")})});
  AutoplayWorld w;
  w.add_scene("Refill", fx::Json{{"objects", {fx::camera(), gauge, petrol, ui}}}.dump());
  taxi::AutoplayOptions o;
  o.stall_seconds = 20.0;
  w.start("Refill", o);
  // If a tap counted as progress, each one would start the stall time anew, the autoplay would not
  // give up, and this would run out of its 40 s.
  ASSERT_TRUE(w.play(40.0));
  EXPECT_FALSE(w.player().summary(w.engine()).finished);
  const auto d = w.decisions();
  const auto taps = std::count(d.begin(), d.end(), "tap RefillButton");
  // Five to seven taps in about 20 s means one every three to four seconds. Fewer would mean the
  // button was dropped too soon, more that it was hammered without a pause.
  EXPECT_GE(taps, 5);
  EXPECT_LE(taps, 7) << "tapped again only after a while";
}

}  // namespace
}  // namespace taxi_test
