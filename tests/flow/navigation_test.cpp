// Opening screen and navigation buttons: next waits and freezes the screen,
// back loads at once, both restart the step counter.

#include <gtest/gtest.h>

#include "flow/nxtbtn.h"
#include "flow/splash.h"
#include "interaction/trigger_script.h"
#include "platform/ui/ui_button.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// Counts the log lines that match exactly; each comparison adds 1 or 0. A probe writes such a line
// when its object is created, so one line means one load of its scene.
int loads_of(const Lines& log, const std::string& probe_object) {
  int n = 0;
  for (const auto& l : log) n += l == "created " + probe_object;
  return n;
}

constexpr const char* kTarget = R"({"objects": [{"id": "t", "name": "Target", "components": [{"type": "Probe"}]}]})";

TEST(Splash, OpeningRevealsAfterFiveSecondsAndHidesTheSequence) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "video"}, {"id": "play", "active": false}, {"id": "title", "active": false},
    {"id": "s", "components": [{"type": "splash", "name": "Fixture", "videoflag": true, "videooff": "video",
                                "listofobj_true": ["play", "title"]}]}]})");
  // Any value but 0 would do: it makes the reset in the first frame visible.
  TriggerScript::val = 12;
  w.frames(1);
  EXPECT_EQ(TriggerScript::val, 0);
  // The first frame starts the wait and does not count towards it. After 1 + 299 frames the wait
  // is one frame short of 5 s, or 300 frames, and the next frame reveals the buttons.
  w.frames(299);
  EXPECT_FALSE(w.object("play").is_active_self());
  EXPECT_TRUE(w.object("video").is_active_self());
  w.frames(1);
  EXPECT_TRUE(w.object("play").is_active_self());
  EXPECT_TRUE(w.object("title").is_active_self());
  EXPECT_FALSE(w.object("video").is_active_self());
}

TEST(Splash, WithoutTheVideoFlagOnlyTheButtonsMoveOn) {
  TestWorld w;
  w.add_scene("Menu", kTarget);
  w.load(R"({"objects": [{"id": "play", "active": false},
    {"id": "s", "components": [{"type": "splash", "name": "Menu", "listofobj_true": ["play"]}]}]})");
  TriggerScript::val = 3;
  // Six seconds go past the five of the opening, so a reveal that ignored the missing flag would
  // show up here. The step counter also keeps its 3 until a button is pressed.
  w.seconds(6);
  EXPECT_FALSE(w.object("play").is_active_self());
  EXPECT_EQ(TriggerScript::val, 3);
  w.engine().call_action(w.component<splash>("s"), "back_fun");
  EXPECT_EQ(TriggerScript::val, 0);
  // The button only asks for the load; the scene changes in the frame that follows.
  w.frames(1);
  EXPECT_EQ(w.engine().scene_name(), "Menu");
}

TEST(Splash, NextPressedTwiceLoadsOnceTwoSecondsAfterTheFirst) {
  TestWorld w;
  w.add_scene("Menu", kTarget);
  w.load(R"({"objects": [{"id": "s", "components": [{"type": "splash", "name": "Menu"}]}]})");
  w.frames(1);
  TriggerScript::val = 5;
  w.engine().call_action(w.component<splash>("s"), "nxt_fun");
  EXPECT_EQ(TriggerScript::val, 0);
  w.frames(60);
  // This press comes 60 frames after the first. The load is still due at frame 120 from the first
  // press, so nothing may have changed at 60 + 59 = 119.
  w.engine().call_action(w.component<splash>("s"), "nxt_fun");
  w.frames(59);
  EXPECT_EQ(w.engine().scene_name(), "Fixture");
  w.frames(1);
  EXPECT_EQ(w.engine().scene_name(), "Menu");
  // If the second press had started its own wait, it would load at frame 180. Three more seconds
  // reach frame 300, so a second load would be counted.
  w.seconds(3);
  EXPECT_EQ(loads_of(w.take_log(), "Target"), 1);
}

// Both pulse and its child kid run a scale script, but the list names pulse alone. The back button
// names the same hand and other as the next button, so a test can show that it leaves them alone.
constexpr const char* kFrozenScreen = R"({"objects": [
  {"id": "next", "components": [{"type": "UiButton"},
    {"type": "nxtbtn", "scene_name": "Road", "listofobj_false": ["hand"], "listofbtn_false": ["other"],
     "listofscale_stop": ["pulse"]}]},
  {"id": "back", "components": [{"type": "nxtbtn", "scene_name": "Road", "listofobj_false": ["hand"],
     "listofbtn_false": ["other"]}]},
  {"id": "hand"},
  {"id": "other", "components": [{"type": "UiButton"}]},
  {"id": "pulse", "components": [{"type": "Scale_script", "scale_pos": [1.4, 1.4]}], "children": [
    {"id": "kid", "components": [{"type": "Scale_script", "scale_pos": [1.4, 1.4]}]}]}
]})";

TEST(NextButton, FreezesTheScreenAndLoadsAfterOneAndAHalfSeconds) {
  TestWorld w;
  w.add_scene("Road", kTarget);
  w.load(kFrozenScreen);
  // Lets the scale scripts get going, so that the test pauses a running animation.
  w.frames(5);
  TriggerScript::val = 30;
  w.engine().call_action(w.component<nxtbtn>("next"), "nxt_btn");
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_FALSE(w.component<engine::UiButton>("next").is_enabled());
  EXPECT_FALSE(w.component<engine::UiButton>("other").is_enabled());
  EXPECT_FALSE(w.object("hand").is_active_self());
  // The scales are kept as copies, because the objects go on changing while the frames run.
  const engine::Vec3 held = w.object("pulse").local_scale();
  const engine::Vec3 kid = w.object("kid").local_scale();
  // 1.5 s is 90 frames: the old scene must still be there after 89, and the road arrives with one
  // more.
  w.frames(89);
  EXPECT_EQ(w.engine().scene_name(), "Fixture");
  EXPECT_EQ(w.object("pulse").local_scale(), held);  // paused on the object itself
  EXPECT_NE(w.object("kid").local_scale(), kid);     // not on its children
  w.frames(1);
  EXPECT_EQ(w.engine().scene_name(), "Road");
  EXPECT_TRUE(w.errors().empty());
}

TEST(NextButton, WithEmptyListsAndNoOwnButtonStillMovesOn) {
  TestWorld w;
  w.add_scene("Road", kTarget);
  // The object has no UiButton and sets none of the lists, so each part of the freeze has nothing
  // to act on. The load must still come after the same 90 frames.
  w.load(R"({"objects": [{"id": "n", "components": [{"type": "nxtbtn", "scene_name": "Road"}]}]})");
  w.engine().call_action(w.component<nxtbtn>("n"), "nxt_btn");
  w.seconds(1.5);
  EXPECT_EQ(w.engine().scene_name(), "Road");
  EXPECT_TRUE(w.errors().empty());
}

TEST(BackButton, LoadsInTheSameFrameAndTouchesNothing) {
  TestWorld w;
  w.add_scene("Road", kTarget);
  w.load(kFrozenScreen);
  w.frames(1);
  TriggerScript::val = 30;
  w.engine().call_action(w.component<nxtbtn>("back"), "back_btn");
  // The counter is reset within the call itself, before the frame that changes the scene.
  EXPECT_EQ(TriggerScript::val, 0);
  // The hand and the other button are in this component's lists too, yet going back does not use
  // the lists.
  EXPECT_TRUE(w.object("hand").is_active_self());
  EXPECT_TRUE(w.component<engine::UiButton>("other").is_enabled());
  w.frames(1);
  EXPECT_EQ(w.engine().scene_name(), "Road");
}

}  // namespace
}  // namespace taxi_test
