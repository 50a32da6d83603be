// Animation controllers from scene data, run by the frame loop: keyframe
// tracks, events once per pass, rebind, enable and disable, events that reach
// other objects, and the messages bad clip data gives.

#include <gtest/gtest.h>

#include "app/game_types.h"
#include "platform/anim/anim_controller.h"
#include "platform/object/engine.h"
#include "platform/object/scene_checker.h"
#include "platform/object/type_registry.h"
#include "platform/view/camera.h"
#include "platform/view/sprite_renderer.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;
// Slack for values interpolated in float. Poses that must be a key's or the scene's own value,
// such as a held last key or a rebind, are mostly compared exactly instead.
constexpr float kTol = 1e-4f;

// "wave" loops every 0.5 s with a ping at 0.25 s; "slide" plays once.
constexpr const char* kDoor = R"({"objects": [
  {"id": "door", "position": [0, 0, 0], "components": [
    {"type": "SpriteRenderer", "color": [1, 1, 1, 0.5]},
    {"type": "Probe"},
    {"type": "AnimController", "default_state": "wave", "states": {
      "wave": {"loop": true, "length": 0.5,
        "tracks": [{"property": "rotation", "keys": [[0, 0], [0.25, 90], [0.5, 0]]}],
        "events": [{"time": 0.25, "component": "Probe", "action": "ping"}]},
      "slide": {
        "tracks": [
          {"property": "position", "keys": [[0, [0, 0]], [1, [4, 2]]]},
          {"property": "scale", "keys": [[0, [1, 1]], [1, [2, 3]]]},
          {"property": "alpha", "keys": [[0, 0], [1, 1]]},
          {"property": "active", "object": "sign", "keys": [[0, false], [0.5, true]]},
          {"property": "sprite_enabled", "object": "sign", "keys": [[0, true], [0.75, false]]},
          {"property": "camera_size", "object": "cam", "keys": [[0, 5], [1, 7]]}],
        "events": [{"time": 1, "component": "Probe", "action": "count_to", "arg": 3, "object": "sign"}]}
    }}]},
  {"id": "sign", "components": [{"type": "SpriteRenderer"}, {"type": "Probe"}]},
  {"id": "cam", "components": [{"type": "Camera", "size": 5}]}
]})";

// Every test starts in a world of its own with "wave" at time 0. SetUp empties the log after
// loading, so whatever the load wrote cannot be counted as an event.
class Anim : public ::testing::Test {
 protected:
  void SetUp() override {
    w.load(kDoor);
    w.take_log();
  }
  engine::AnimController& door() { return w.component<engine::AnimController>("door"); }
  // Taking the log also empties it, so each call returns just the events since the last one and
  // drops all other lines. A bare call is a way to forget earlier events.
  std::vector<std::string> pings() {
    std::vector<std::string> out;
    for (const auto& l : w.take_log()) {
      // rfind with position 0 can match at the start of the line and nowhere else, so it is a
      // prefix test.
      if (l.rfind("ping", 0) == 0 || l.rfind("count", 0) == 0) out.push_back(l);
    }
    return out;
  }
  TestWorld w;
};

// A frame is 1/60 s, so the ping at 0.25 s falls on frame 15 and the next, at 0.75 s, on frame 45.
// The closing 120 frames last 2 s, four passes of 0.5 s, and end exactly on the ping at 2.75 s;
// one frame fewer would give three.
TEST_F(Anim, LoopingClipFiresItsEventOncePerPass) {
  w.frames(14);  // 0.233 s
  EXPECT_TRUE(pings().empty());
  w.frames(1);  // 0.25 s
  EXPECT_EQ(pings(), (Lines{"ping door"}));
  EXPECT_NEAR(w.object("door").local_euler().z, 90.0f, kTol);
  w.frames(29);
  EXPECT_TRUE(pings().empty());
  w.frames(1);  // 0.75 s
  EXPECT_EQ(pings(), (Lines{"ping door"}));
  w.frames(120);  // four more passes
  EXPECT_EQ(pings().size(), 4u);
  EXPECT_EQ(door().current_state(), "wave");
}

// Clips the checker refuses can still reach a controller (a test, a tool):
// a pass far shorter than a frame plays a bounded number of times per frame.
TEST_F(Anim, LoopFarShorterThanAFrameDoesNotHoldTheFrame) {
  w.frames(1);
  for (auto& clip : door().states.clips) {
    clip.length = 1e-30f;  // no step's remainder ever shrinks by it
    // At its old 0.25 s the event would lie far past the shortened clip's end; at 0 it belongs to
    // every pass.
    for (auto& e : clip.events) e.time = 0.0f;
  }
  w.frames(2);
  const auto fired = pings().size();
  EXPECT_GT(fired, 0u);
  // Two frames of at most 16 passes each, with one event per pass, give 32 pings at the most.
  // Without such a bound the first of these frames would never return.
  EXPECT_LE(fired, 2u * 16u);
  EXPECT_EQ(door().current_state(), "wave");
}

// After 30 frames the slide is at 0.5 s, halfway between its keys: x goes 0 to 4 and reads 2, the
// y scale goes 1 to 3 and reads 2, the camera size goes 5 to 7 and reads 6.
TEST_F(Anim, ClipThatPlaysOnceKeysEveryPropertyAndHoldsItsLastPose) {
  door().play("slide");
  w.frames(1);  // the frame after play shows time 1/60; the play frame showed 0
  w.frames(29);
  const engine::SceneObject& d = w.object("door");
  EXPECT_NEAR(d.local_position().x, 2.0f, kTol);
  EXPECT_NEAR(d.local_position().y, 1.0f, kTol);
  EXPECT_NEAR(d.local_scale().y, 2.0f, kTol);
  EXPECT_NEAR(w.component<engine::SpriteRenderer>("door").color.a, 0.5f, kTol);
  EXPECT_TRUE(w.object("sign").is_active_self()) << "switched on at 0.5 s";
  // On/off tracks do not blend: the value of the key at 0 holds until the key at 0.75 s, so the
  // sprite is still enabled here.
  EXPECT_TRUE(w.component<engine::SpriteRenderer>("sign").is_enabled());
  EXPECT_NEAR(w.component<engine::Camera>("cam").size, 6.0f, kTol);
  // This brings the slide to 1 s. It states no length, and ends with its last keys and its event,
  // which must still fire although it lies on the very end.
  w.frames(30);
  EXPECT_EQ(pings(), (Lines{"count sign 3"}));
  EXPECT_TRUE(door().is_holding());
  EXPECT_FALSE(w.component<engine::SpriteRenderer>("sign").is_enabled());
  w.frames(120);
  EXPECT_TRUE(pings().empty()) << "a clip that plays once fires once";
  EXPECT_EQ(d.local_position(), (engine::Vec3{4, 2, 0}));
  EXPECT_EQ(w.component<engine::Camera>("cam").size, 7.0f);
}

TEST_F(Anim, DisabledControllerHoldsAndResumesWhereItWas) {
  door().play("slide");
  w.frames(30);  // 0.5 s into the slide
  door().set_enabled(false);
  w.frames(60);
  EXPECT_NEAR(w.object("door").local_position().x, 2.0f, kTol);
  EXPECT_NEAR(door().state_time(), 0.5, 1e-6);
  door().set_enabled(true);
  w.frames(15);
  EXPECT_NEAR(w.object("door").local_position().x, 3.0f, kTol);
}

// The 10 frames before hiding and the 5 after showing add up to 15, the frame of the ping. A
// controller that started over when shown would be at 0.083 s and stay silent.
TEST_F(Anim, HiddenObjectPausesItsControllerUntilShown) {
  w.frames(10);
  w.object("door").set_active(false);
  w.frames(100);
  EXPECT_TRUE(pings().empty());
  w.object("door").set_active(true);
  w.frames(5);
  EXPECT_EQ(pings(), (Lines{"ping door"}));
}

// "wave" keys rotation alone, so the position, scale, alpha and camera size checked here can come
// back only through rebind itself, not through the default state's tracks. They are read before
// another frame runs, so the reset has to be immediate.
TEST_F(Anim, RebindRestoresTheCreationPoseAndTheDefaultStateAtItsStart) {
  door().play("slide");
  // One frame past the slide's end, so that every keyed property has reached its last value.
  w.frames(61);
  ASSERT_EQ(w.object("door").local_position().x, 4.0f);
  // Drops the slide's own "count sign 3", which would otherwise show up in the last check.
  pings();
  door().rebind();
  const engine::SceneObject& d = w.object("door");
  EXPECT_EQ(d.local_position(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(d.local_scale(), (engine::Vec3{1, 1, 1}));
  // The 0.5 is the alpha of the door's colour in the scene data, not a key of either clip.
  EXPECT_EQ(w.component<engine::SpriteRenderer>("door").color.a, 0.5f);
  // The sign and the camera are other objects keyed by this controller's tracks; rebind must
  // restore them too.
  EXPECT_TRUE(w.component<engine::SpriteRenderer>("sign").is_enabled());
  EXPECT_EQ(w.component<engine::Camera>("cam").size, 5.0f);
  EXPECT_EQ(door().current_state(), "wave");
  EXPECT_EQ(door().state_time(), 0.0);
  w.frames(15);
  EXPECT_EQ(pings(), (Lines{"ping door"})) << "the default state runs from 0 again";
}

TEST_F(Anim, PlayingAnUnknownStateIsLoggedAndTheStatePlaysOn) {
  w.frames(5);
  door().play("mainanime9");
  EXPECT_EQ(w.errors(), (Lines{"[engine error] AnimController on 'door': no state 'mainanime9' to play"}));
  EXPECT_EQ(door().current_state(), "wave");
  // 5 and 10 frames make 0.25 s, so the ping shows that the refused play left the running time
  // alone. A restart would have reached only 0.167 s.
  w.frames(10);
  EXPECT_EQ(pings(), (Lines{"ping door"}));
}

// The event calls rebind on the very controller that is firing it, so the state is reset in the
// middle of that controller's own step. The test uses its own world `t` and leaves the fixture's
// alone.
TEST_F(Anim, EventThatPlaysAnotherStateOnItsControllerTakesEffect) {
  TestWorld t;
  t.load(R"({"objects": [{"id": "a", "components": [{"type": "AnimController", "default_state": "one", "states": {
    "one": {"loop": true, "length": 0.1, "events": [{"time": 0.05, "component": "AnimController", "action": "rebind"}]}
  }}]}]})");
  t.frames(30);
  EXPECT_TRUE(t.errors().empty());
  // The event at 0.05 s keeps sending the clip back to 0, so its time stays below 0.06 s and never
  // runs through the whole 0.1 s pass.
  EXPECT_LT(t.component<engine::AnimController>("a").state_time(), 0.06);
}

// The calls come while the car is inactive and has never run. Showing it must neither put "idle"
// back nor count the 5 hidden frames: 30 shown frames are 0.5 s of the 1 s track, so x is 1, where
// 35 would give 1.17.
TEST(AnimStates, StatePlayedBeforeTheObjectWasFirstShownIsKept) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "car", "active": false, "components": [{"type": "AnimController",
    "default_state": "idle", "states": {"idle": {"loop": true, "length": 1},
      "maincam4": {"tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [2, 0]]]}]}}}]}]})");
  auto& anim = w.component<engine::AnimController>("car");
  anim.rebind();
  anim.play("maincam4");
  w.frames(5);
  w.object("car").set_active(true);
  w.frames(30);
  EXPECT_EQ(anim.current_state(), "maincam4");
  EXPECT_NEAR(w.object("car").local_position().x, 1.0f, kTol);
}

// The loading manager survives scene loads; a later scene's animation event
// finds it by name.
TEST(AnimEvents, EventReachesAPersistentObjectByName) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "manager", "name": "LoadingManager", "components": [{"type": "Probe"}]}]})", "Start");
  // Must come before the load, or the manager would go away with the "Start" scene.
  w.engine().keep_across_loads(w.object("manager"));
  w.add_scene("Garage", R"({"objects": [{"id": "cam", "components": [{"type": "AnimController",
    "default_state": "maincam1", "states": {"maincam1": {"length": 0.2,
      "events": [{"time": 0.1, "find": "LoadingManager", "component": "Probe", "action": "count_to", "arg": 7}]}}}]}]})");
  w.engine().load_scene("Garage");
  // The requested load is carried out by the time this frame ends. The log is emptied after it, so
  // what remains is the event's alone.
  w.frames(1);
  EXPECT_EQ(w.engine().scene_name(), "Garage");
  w.take_log();
  w.frames(30);
  // The event looks for the object's name, not its id "manager", and the log line carries that
  // name as well.
  EXPECT_EQ(w.take_log(), (Lines{"count LoadingManager 7"}));
  EXPECT_TRUE(w.errors().empty());
}

TEST(AnimEvents, EventWithoutItsReceiverIsLoggedAndTheClipGoesOn) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "a", "components": [{"type": "Probe"}, {"type": "AnimController",
    "default_state": "s", "states": {"s": {"length": 0.2, "events": [
      {"time": 0.05, "find": "nobody", "component": "Probe", "action": "ping"},
      {"time": 0.1, "component": "Probe", "action": "ping"}]}}}]}]})");
  // One frame is 0.017 s, before the first event at 0.05 s, so emptying the log here loses neither
  // event.
  w.frames(1);
  w.take_log();
  w.frames(20);
  // Errors and actions share one log, so this also checks the order: the failed call at 0.05 s,
  // then the ping at 0.1 s.
  EXPECT_EQ(w.take_log(), (Lines{"[engine error] call of Probe.ping: no receiver (no active object named 'nobody')",
                                 "ping a"}));
}

TEST(AnimData, BadClipsNameTheObjectTheFieldAndThePlace) {
  struct Case {
    const char* states;
    const char* message;
  };
  // Each case has a single fault, and its message may be just a part of the full text. The last
  // two lengths are both below a frame of 0.01667 s; 0.016 misses it narrowly.
  const Case cases[] = {
      {R"({"s": {"tracks": [{"property": "colour", "keys": [[0, 1]]}]}})",
       "state 's'.tracks[0].property: unknown property 'colour'"},
      {R"({"s": {"tracks": [{"property": "position", "keys": [[0, 1]]}]}})",
       "state 's'.tracks[0].keys[0]: expected [x, y] or [x, y, z]"},
      {R"({"s": {"tracks": [{"property": "active", "object": "ghost", "keys": [[0, true]]}]}})",
       "unknown object id 'ghost'"},
      {R"({"s": {"events": [{"time": 0.1, "component": "Probe", "action": "fly"}]}})",
       "state 's'.events[0]: Probe has no action 'fly'"},
      {R"({"s": {"events": [{"time": 0.1, "component": "Probe", "action": "count_to"}]}})",
       "state 's'.events[0]: Probe.count_to needs an integer 'arg'"},
      {R"({"s": {"length": 0.5, "events": [{"time": 0.8, "component": "Probe", "action": "ping"}]}})",
       "state 's': a key or event at 0.8 s lies past the length 0.5 s"},
      {R"({"s": {"loop": true}})", "state 's': a looping state needs a length above 0"},
      {R"({"s": {"loop": true, "length": 1e-7}})",
       "state 's': a looping state needs a length of one frame (1/60 s) at least, has 1e-07 s"},
      {R"({"s": {"loop": true, "length": 0.016}})", "state 's': a looping state needs a length of one frame"},
  };
  for (const auto& c : cases) {
    TestWorld w;
    const std::string scene = std::string(R"({"objects": [{"id": "a", "components": [{"type": "AnimController", "states": )") +
                              c.states + "}]}]}";
    const auto problems = w.load_with_problems(scene);
    // One fault must give one report, with no follow-up problems. It is an ASSERT because the
    // lines below read problems[0].
    ASSERT_EQ(problems.size(), 1u) << c.states;
    EXPECT_NE(problems[0].find("object 'a': AnimController.states: "), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
  }
}

TEST(AnimData, CheckerWantsTheDefaultStateAndTheKeyedComponents) {
  TestWorld w;
  w.add_scene("Broken", R"({"objects": [{"id": "a", "components": [{"type": "AnimController",
    "default_state": "idle", "states": {"run": {"tracks": [{"property": "alpha", "keys": [[0, 1]]}]}}}]}]})");
  // The checker works on the project's scene data without loading it into the world, and needs the
  // game's types registered to know the components named there.
  engine::TypeRegistry registry;
  taxi::register_game_types(registry);
  const auto problems = engine::check_scene(w.project(), registry, "Broken");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("default_state"), std::string::npos) << problems[0];
  // The track names no object, so it applies to the controller's own object 'a', which has no
  // sprite whose alpha could be keyed.
  EXPECT_NE(problems[1].find("state 'run' track 0: object 'a' has no SpriteRenderer"), std::string::npos) << problems[1];
}

}  // namespace
}  // namespace taxi_test
