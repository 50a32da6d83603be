// Animation-event actions: the list actions, the counter that reveals
// sprites, the fade, the finale and the timed scene changes, called by name
// as animation events and buttons call them.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "interaction/event_fun.h"
#include "interaction/scale_script.h"
#include "interaction/trigger_script.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_shape.h"
#include "platform/tween/tween_system.h"
#include "scenes/bar_obj.h"
#include "scenes/car_wheel_handler.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// Goes through the engine's lookup by name, as animation events and buttons do, so a renamed
// action fails here. A failing action shows up as a logged engine error, which the tests read
// back. The number is only for actions that take one.
void call(TestWorld& w, const std::string& id, const std::string& action, std::optional<int> arg = std::nullopt) {
  w.engine().call_action(w.component<EventFun>(id), action, arg);
}

engine::SpriteRenderer& sprite(TestWorld& w, const std::string& id) { return w.component<engine::SpriteRenderer>(id); }

// Each call reveals the sprite at the counter's index and then moves the counter on, up to and
// past the end of a list of two.
TEST(EventFun, CountRevealsSpritesInOrderAndStopsAtTheEndOfItsList) {
  TestWorld w;
  // The counter is static and outlives a scene, so it gets a stale value here to show that loading
  // the scene clears it.
  EventFun::count = 5;
  w.load(R"({"objects": [
    {"id": "e0", "components": [{"type": "SpriteRenderer", "enabled": false}]},
    {"id": "e1", "components": [{"type": "SpriteRenderer", "enabled": false}]},
    {"id": "ev", "components": [{"type": "EventFun", "listofsp_count": ["e0", "e1"]}]}]})");
  EXPECT_EQ(EventFun::count, 0);  // set back whenever an EventFun is created
  w.frames(1);
  w.take_log();
  call(w, "ev", "count_fun");
  EXPECT_TRUE(sprite(w, "e0").is_enabled());
  EXPECT_FALSE(sprite(w, "e1").is_enabled());
  call(w, "ev", "count_fun");
  EXPECT_TRUE(sprite(w, "e1").is_enabled());
  EXPECT_EQ(EventFun::count, 2);
  call(w, "ev", "count_fun");
  // The third call finds no element at index 2. It fails before counting or logging, so the
  // counter stays at 2 and the egg line appears only twice.
  EXPECT_EQ(EventFun::count, 2);
  const Lines log = w.take_log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "i m in egg");
  EXPECT_EQ(log[1], "i m in egg");
  EXPECT_EQ(log[2], "[engine error] EventFun on 'ev' (action count_fun): listofsp_count[2] is missing");
}

// An empty list is no error, unlike running past the end of a filled one: the call neither logs
// nor counts.
TEST(EventFun, CountWithAnEmptyListDoesNothing) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "ev", "components": [{"type": "EventFun"}]}]})");
  w.take_log();
  call(w, "ev", "count_fun");
  EXPECT_EQ(EventFun::count, 0);
  EXPECT_TRUE(w.take_log().empty());
}

// Both sprites start fully transparent and in different colours, so the change to white shows when
// each one's turn begins.
constexpr const char* kFadeScene = R"({"objects": [
  {"id": "s0", "components": [{"type": "SpriteRenderer", "color": [0.2, 0.4, 0.6, 0]}]},
  {"id": "s1", "components": [{"type": "SpriteRenderer", "color": [0.5, 0.5, 0.5, 0]}]},
  {"id": "ev", "components": [{"type": "EventFun", "listofalpha_inc": ["s0", "s1"]}]}]})";

// The alpha after the fade's first k steps: 0 + 0.005 + 0.010 + ... in 32-bit floats.
float alpha_after_steps(int k) {
  // Repeats the additions one by one in float, because a closed formula would round differently
  // and could miss the narrow tolerance of EXPECT_FLOAT_EQ. The first step adds 0, so k steps give
  // about 0.005 * k * (k - 1) / 2: 0.39 after 13 steps and 1.05 after 21.
  float alpha = 0.0f, f = 0.0f;
  for (int i = 0; i < k; ++i) {
    alpha += f;
    f += 0.005f;
  }
  return alpha;
}

// Follows the fade through both sprites, one after the other. A step comes every 0.08 s, and each
// sprite takes 201 steps, or 16.08 s, although it is opaque long before that.
TEST(EventFun, FadeGrowsByTheAccumulatedStepAndHoldsEachSpriteSixteenSeconds) {
  TestWorld w;
  w.load(kFadeScene);
  w.frames(1);
  w.take_log();
  call(w, "ev", "fade_fun");
  EXPECT_EQ(sprite(w, "s0").color, (engine::Color{1, 1, 1, 0}));  // colour forced to white at once
  w.seconds(1.0);  // steps at 0, 0.08, ..., 0.96: 13 steps
  EXPECT_FLOAT_EQ(sprite(w, "s0").color.a, alpha_after_steps(13));
  EXPECT_EQ(sprite(w, "s1").color, (engine::Color{0.5f, 0.5f, 0.5f, 0}));
  w.seconds(0.7);  // 22 steps by 1.68 s: opaque after 21
  EXPECT_GT(sprite(w, "s0").color.a, 1.0f);
  // 201 steps of 0.08 s each for the first sprite, then the second begins.
  w.seconds(16.0 - 1.7);
  EXPECT_TRUE(w.take_log().empty());
  w.seconds(0.1);
  EXPECT_EQ(w.take_log(), (Lines{"i m in color"}));
  // The alpha is not clamped at 1. After 201 steps it has grown to about 100.5.
  EXPECT_FLOAT_EQ(sprite(w, "s0").color.a, alpha_after_steps(201));
  // Red has gone from 0.5 to 1, so the second sprite was turned white as soon as its turn began.
  EXPECT_EQ(sprite(w, "s1").color.r, 1.0f);
  w.seconds(16.1);
  EXPECT_EQ(w.take_log(), (Lines{"i m in color"}));
  EXPECT_FLOAT_EQ(sprite(w, "s1").color.a, alpha_after_steps(201));
  w.frames(2);
  // A finished fade must leave no routine behind in the engine.
  EXPECT_EQ(w.engine().routines().routine_count(), 0u);
}

// Two worlds run the same second, one with a single fade and one with two. Each fade keeps its own
// growing step and adds it to the same sprite, so after 13 steps the alpha is about 0.78 against
// 0.39.
TEST(EventFun, TwoFadesAtOnceEachAddTheirOwnStep) {
  TestWorld one, two;
  for (TestWorld* w : {&one, &two}) {
    w->load(kFadeScene);
    w->frames(1);
  }
  call(one, "ev", "fade_fun");
  call(two, "ev", "fade_fun");
  call(two, "ev", "fade_fun");
  one.seconds(1.0);
  two.seconds(1.0);
  const float single = sprite(one, "s0").color.a;
  EXPECT_GT(single, 0.0f);
  EXPECT_FLOAT_EQ(sprite(two, "s0").color.a, 2.0f * single);
  // Both fades are still running, so the second call neither replaced the first nor was ignored.
  EXPECT_EQ(two.engine().routines().routine_count(), 2u);
}

// The hands are hidden for any argument, but only 1 leads to the oven scene. The values 0 and 2
// show that the argument is not simply taken as true or false.
TEST(EventFun, OvenFlagHidesTheHandsAndOnlyOneChangesScene) {
  for (const int arg : {1, 0, 2}) {
    SCOPED_TRACE(arg);
    TestWorld w;
    w.add_scene("Oven", R"({"objects": []})");
    w.load(R"({"objects": [
      {"id": "hand", "components": [{"type": "SpriteRenderer"}]},
      {"id": "ev", "components": [{"type": "EventFun", "scene_name": "Oven", "listofovenhand_false": ["hand"]}]}]})");
    w.frames(1);
    call(w, "ev", "oven_flag", arg);
    EXPECT_FALSE(w.object("hand").is_active_self());
    // The change is due after two seconds, which is 120 frames. The frame before it must still
    // show the old scene.
    w.frames(119);
    EXPECT_EQ(w.engine().scene_name(), "Fixture");
    w.frames(1);
    EXPECT_EQ(w.engine().scene_name(), arg == 1 ? "Oven" : "Fixture");
    // Three more seconds, to tell a change that never comes from one that is merely late.
    w.seconds(3);
    EXPECT_EQ(w.engine().scene_name(), arg == 1 ? "Oven" : "Fixture");
  }
}

// Steps through the finale frame by frame: the sprite and the counter change at once, the cheer
// comes at frame 30 and the next scene at frame 150.
TEST(EventFun, FinaleHidesAtOnceCheersAtHalfASecondAndLeavesAtTwoAndAHalf) {
  TestWorld w;
  w.add_scene("Next", R"({"objects": []})");
  // The sound and the first emitter are found by the names partsnd and finalpart, not through a
  // field of EventFun. The emitters loop, so one that was started is still playing when checked.
  w.load(R"({"objects": [
    {"id": "star", "components": [{"type": "SpriteRenderer"}]},
    {"id": "snd", "name": "partsnd", "components": [{"type": "AudioSource"}]},
    {"id": "fp", "name": "finalpart", "components": [{"type": "ParticleEmitter", "loop": true}]},
    {"id": "own", "components": [{"type": "ParticleEmitter", "loop": true}]},
    {"id": "ev", "components": [{"type": "EventFun", "scene_name": "Next", "listofsp_nxtfalse": ["star"],
                                 "nxt_particle": "own"}]}]})");
  w.frames(1);
  // A value other than zero, so that the reset and its log line can be seen.
  TriggerScript::val = 40;
  w.take_log();
  call(w, "ev", "nxt_fun");
  EXPECT_FALSE(sprite(w, "star").is_enabled());
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_EQ(w.take_log(), (Lines{"Trigger Value=0"}));
  w.frames(29);
  EXPECT_FALSE(w.component<engine::AudioSource>("snd").is_playing());
  w.frames(1);
  EXPECT_TRUE(w.component<engine::AudioSource>("snd").is_playing());
  EXPECT_TRUE(w.component<engine::ParticleEmitter>("fp").is_playing());
  EXPECT_FALSE(w.component<engine::ParticleEmitter>("own").is_playing());  // finalpart wins
  // After the 30 frames already run, 119 more reach frame 149, the last one in the old scene.
  w.frames(119);
  EXPECT_EQ(w.engine().scene_name(), "Fixture");
  w.frames(1);
  EXPECT_EQ(w.engine().scene_name(), "Next");
  EXPECT_TRUE(w.errors().empty());
}

TEST(EventFun, FinaleWithoutNamedObjectsPlaysItsOwnParticlesOrNothing) {
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own);
    TestWorld w;
    w.add_scene("Next", R"({"objects": []})");
    w.load(std::string(R"({"objects": [{"id": "own", "components": [{"type": "ParticleEmitter", "loop": true}]},
      {"id": "ev", "components": [{"type": "EventFun", "scene_name": "Next")") +
           (own ? R"(, "nxt_particle": "own")" : "") + "}]}]}");
    w.frames(1);
    call(w, "ev", "wait_fun");
    w.seconds(0.5);
    EXPECT_EQ(w.component<engine::ParticleEmitter>("own").is_playing(), own);
    w.seconds(2.0);
    EXPECT_EQ(w.engine().scene_name(), "Next");
    EXPECT_TRUE(w.errors().empty());
  }
}

// The counter is cleared in the call itself, while the scene change waits 60 frames, so both sides
// of that border are checked.
TEST(EventFun, NextSceneAfterOneSecondWithTheCounterAtZero) {
  TestWorld w;
  w.add_scene("Road", R"({"objects": []})");
  w.load(R"({"objects": [{"id": "ev", "components": [{"type": "EventFun", "nxtSceneName": "Road"}]}]})");
  w.frames(1);
  TriggerScript::val = 9;
  call(w, "ev", "nxtSceneFun");
  EXPECT_EQ(TriggerScript::val, 0);
  w.frames(59);
  EXPECT_EQ(w.engine().scene_name(), "Fixture");
  w.frames(1);
  EXPECT_EQ(w.engine().scene_name(), "Road");
}

// Starts from 94 to show that the action adds one to the shared counter and logs the new value.
TEST(EventFun, TriggerCountAdvancesTheStepCounterAndLogsIt) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "ev", "components": [{"type": "EventFun"}]}]})");
  TriggerScript::val = 94;
  w.take_log();
  call(w, "ev", "TriggerCount_fun");
  EXPECT_EQ(TriggerScript::val, 95);
  EXPECT_EQ(w.take_log(), (Lines{"count= 95"}));
}

// Adding one to the largest 32-bit value would be signed overflow, which is undefined in C++. The
// first call may still reach that value; the second has to leave it alone and report an error.
TEST(EventFun, TriggerCountStopsAtTheLargestStepInsteadOfWrapping) {
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  TestWorld w;
  w.load(R"({"objects": [{"id": "ev", "components": [{"type": "EventFun"}]}]})");
  TriggerScript::val = kLargest - 1;
  w.take_log();
  call(w, "ev", "TriggerCount_fun");
  EXPECT_EQ(TriggerScript::val, kLargest);
  call(w, "ev", "TriggerCount_fun");
  EXPECT_EQ(TriggerScript::val, kLargest);
  EXPECT_EQ(w.take_log(), (Lines{"count= 2147483647",
                                 "[engine error] EventFun on 'ev' (action TriggerCount_fun): the step counter is at "
                                 "its largest value"}));
  // Runs a frame after the refused step, to show that the error does not stop the engine.
  w.frames(1);  // the game goes on
}

// Three components share one scene: one with a distance but no target, one with only the second
// target, and one with both.
TEST(EventFun, MovesSetTheCounterOnlyWhenTheyMoveSomething) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "a", "position": [9, 9, 9]}, {"id": "b"},
    {"id": "none", "components": [{"type": "EventFun", "move_distance": [1, 2]}]},
    {"id": "second", "components": [{"type": "EventFun", "listofmove_obj2": "b", "move_distance2": [3, 4]}]},
    {"id": "both", "components": [{"type": "EventFun", "listofmove_obj": "a", "move_distance": [1, 2],
                                   "listofmove_obj2": "b", "move_distance2": [5, 6]}]}]})");
  TriggerScript::val = 7;
  call(w, "none", "move_fun");
  // No target was moved, so the step counter keeps its 7.
  EXPECT_EQ(TriggerScript::val, 7);
  call(w, "second", "move_fun");
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_EQ(w.object("b").local_position(), (engine::Vec3{3, 4, 0}));
  TriggerScript::val = 7;
  call(w, "both", "move_fun");
  EXPECT_EQ(TriggerScript::val, 0);
  // The distance is the new local position, not an offset: the object goes from (9, 9, 9) to (1,
  // 2, 0), with z set to 0.
  EXPECT_EQ(w.object("a").local_position(), (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(w.object("b").local_position(), (engine::Vec3{5, 6, 0}));
}

// move_fun2 finds its target by the name sugarObj and moves it only when obj_flag is set. The
// starting z of 4 shows that the move resets the depth too.
TEST(EventFun, SugarMovesOnlyWithTheFlagAndMustBeThere) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "sugar", "name": "sugarObj", "position": [0, 0, 4]},
    {"id": "off", "components": [{"type": "EventFun", "move_distance": [1, 2]}]},
    {"id": "on", "components": [{"type": "EventFun", "obj_flag": true, "move_distance": [1, 2]}]}]})");
  call(w, "off", "move_fun2");
  EXPECT_EQ(w.object("sugar").local_position(), (engine::Vec3{0, 0, 4}));
  call(w, "on", "move_fun2");
  EXPECT_EQ(w.object("sugar").local_position(), (engine::Vec3{1, 2, 0}));
  // The search by name sees active objects only, so hiding the sugar turns the same call into a
  // logged error.
  w.object("sugar").set_active(false);
  call(w, "on", "move_fun2");
  ASSERT_EQ(w.errors().size(), 1u);
  EXPECT_NE(w.errors()[0].find("no active object named 'sugarObj'"), std::string::npos);
}

// Both actions store a 1 under a name taken from their component, but they treat a blank name
// differently.
TEST(EventFun, StoredFlags) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "named", "components": [{"type": "EventFun", "playerpref_name": "level2", "preference_name": "shop"}]},
    {"id": "blank", "components": [{"type": "EventFun"}]}]})");
  w.take_log();
  call(w, "blank", "playerpref_1");
  // This has to come before the blank pref_storefun call below, which does create the empty key.
  // playerpref_1 skips a blank name.
  EXPECT_FALSE(w.settings().has_key(""));
  call(w, "named", "playerpref_1");
  EXPECT_EQ(w.settings().get_int("level2"), 1);
  call(w, "named", "pref_storefun");
  EXPECT_EQ(w.settings().get_int("shop"), 1);
  call(w, "blank", "pref_storefun");  // stores under whatever the field holds
  EXPECT_TRUE(w.settings().has_key(""));
  // Two lines for four calls: only pref_storefun logs.
  EXPECT_EQ(w.take_log(), (Lines{"i m in store pos", "i m in store pos"}));
}

// Runs each action in a fresh world built from one common scene, with a check of its effect before
// and after.
TEST(EventFun, ListActionsDoTheirOneThingToEveryElement) {
  struct Case {
    const char* action;
    // Must be false before the action and true after it, so a check that holds from the start is
    // caught as well.
    std::function<bool(TestWorld&)> done;
  };
  // Builds a check that the object with the given id is switched on itself, whatever its parents
  // are.
  auto active = [](const char* id) { return [id](TestWorld& w) { return w.object(id).is_active_self(); }; };
  const Case cases[] = {
      {"sptrue_fun", [](TestWorld& w) { return sprite(w, "sp_on").is_enabled(); }},
      {"spfalse_fun", [](TestWorld& w) { return !sprite(w, "sp_off").is_enabled(); }},
      {"btnsptrue_fun", [](TestWorld& w) { return w.component<engine::UiButton>("btn").is_enabled(); }},
      {"objtrue_fun", active("hidden")},
      {"obj_false", [](TestWorld& w) { return !w.object("shown").is_active_self(); }},
      {"obj_Destroy", [](TestWorld& w) { return w.object("doomed_peer").is_active_self() &&
                                                w.engine().find_active("Doomed") == nullptr; }},
      {"animetrue_fun", [](TestWorld& w) { return w.component<engine::AnimController>("anim_on").is_enabled(); }},
      {"animator_falsefun", [](TestWorld& w) { return !w.component<engine::AnimController>("anim_off").is_enabled(); }},
      {"sound_fun", [](TestWorld& w) { return w.component<engine::AudioSource>("snd").is_playing(); }},
      {"soundfalse_fun", [](TestWorld& w) { return !w.component<engine::AudioSource>("snd_loop").is_playing(); }},
      {"particle_fun", [](TestWorld& w) { return w.component<engine::ParticleEmitter>("fx").is_playing(); }},
      {"particleStop_fun", [](TestWorld& w) { return !w.component<engine::ParticleEmitter>("fx_loop").is_playing(); }},
      {"selectionscene_fun", [](TestWorld& w) { return w.component<CarWheelHandler>("car").is_enabled(); }},
      {"selectionscene_fun2", [](TestWorld& w) {
         // This action does two things: it enables the car's handler and also disables the
         // animators in listofanime_false.
         return w.component<CarWheelHandler>("car").is_enabled() &&
                !w.component<engine::AnimController>("anim_off").is_enabled();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    TestWorld w;
    w.load(R"({"objects": [
      {"id": "sp_on", "components": [{"type": "SpriteRenderer", "enabled": false}]},
      {"id": "sp_off", "components": [{"type": "SpriteRenderer"}]},
      {"id": "btn", "components": [{"type": "UiButton", "enabled": false}]},
      {"id": "hidden", "active": false},
      {"id": "shown"},
      {"id": "doomed", "name": "Doomed"}, {"id": "doomed_peer"},
      {"id": "anim_on", "components": [{"type": "AnimController", "enabled": false}]},
      {"id": "anim_off", "components": [{"type": "AnimController"}]},
      {"id": "snd", "components": [{"type": "AudioSource"}]},
      {"id": "snd_loop", "components": [{"type": "AudioSource", "loop": true}]},
      {"id": "fx", "components": [{"type": "ParticleEmitter"}]},
      {"id": "fx_loop", "components": [{"type": "ParticleEmitter", "loop": true}]},
      {"id": "car", "components": [{"type": "CarWheelHandler", "enabled": false}]},
      {"id": "ev", "components": [{"type": "EventFun",
        "listofsp_true": ["sp_on"], "listofsp_false": ["sp_off"], "listofbtn_true": ["btn"],
        "listofobj_true": ["hidden"], "listofobj_false": ["shown"], "listofobj_Destroy": ["doomed"],
        "listofanime_true": ["anim_on"], "listofanime_false": ["anim_off"],
        "listofaudio": ["snd"], "listofaudio_false": ["snd_loop"],
        "listofparticle": ["fx"], "listofparticle_stop": ["fx_loop"], "listofcar": ["car"]}]}]})");
    w.frames(1);
    // The stopping actions need something that is already playing. Both of these loop, so they
    // cannot end by themselves before the check.
    w.component<engine::AudioSource>("snd_loop").play();
    w.component<engine::ParticleEmitter>("fx_loop").play();
    EXPECT_FALSE(c.done(w));
    call(w, "ev", c.action);
    w.frames(1);
    EXPECT_TRUE(c.done(w));
  }
}

// Goes through the registered actions, so a newly registered one without an argument is covered
// here with no change to the test.
TEST(EventFun, EmptyListsAreSkipped) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "ev", "components": [{"type": "EventFun"}]}]})");
  for (const auto& a : w.engine().registry().type_of<EventFun>().actions) {
    if (a.takes_int || a.name == "car_fun" || a.name == "wait_nxtfun" || a.name == "oven_nxt" ||
        a.name == "nxt_fun" || a.name == "wait_fun" || a.name == "nxtSceneFun" || a.name == "pref_storefun") {
      continue;  // need scene data of their own or change scene
    }
    call(w, "ev", a.name);
  }
  // Leaves time for anything an action may have started with a delay to report its error.
  w.seconds(2);
  EXPECT_EQ(w.errors(), Lines{});
}

// obj_false clears the static wash bar flag only if the component's own barflag is set. The static
// is set to true in each round, since the first round leaves it false.
TEST(EventFun, WashBarStopsOnlyWhenTheComponentSaysSo) {
  for (const bool flag : {true, false}) {
    TestWorld w;
    w.load(std::string(R"({"objects": [{"id": "ev", "components": [{"type": "EventFun", "barflag": )") +
           (flag ? "true" : "false") + "}]}]}");
    barObj::barflag = true;
    call(w, "ev", "obj_false");
    EXPECT_EQ(barObj::barflag, !flag);
  }
}

// One object has a collider and a paused Scale_script, the other only the script, and both are in
// listofbc_true.
TEST(EventFun, ColliderResumeTouchesOnlyObjectsWithABoxCollider) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "boxed", "components": [{"type": "BoxCollider", "enabled": false}, {"type": "Scale_script", "enabled": false}]},
    {"id": "loose", "components": [{"type": "Scale_script", "enabled": false}]},
    {"id": "ev", "components": [{"type": "EventFun", "listofbc_true": ["boxed", "loose"],
                                 "listofscale_resume": ["loose"]}]}]})");
  call(w, "ev", "BCtrue_fun");
  EXPECT_TRUE(w.component<engine::BoxCollider>("boxed").is_enabled());
  EXPECT_TRUE(w.component<Scale_script>("boxed").is_enabled());
  // Without a BoxCollider the object is passed over entirely, its script included. Only
  // scaletrue_fun, through listofscale_resume, enables it.
  EXPECT_FALSE(w.component<Scale_script>("loose").is_enabled());
  call(w, "ev", "scaletrue_fun");
  EXPECT_TRUE(w.component<Scale_script>("loose").is_enabled());
}

// The tween is paused directly in the tween system while the Scale_script stays enabled. Enabling
// the component again would therefore not be enough; the action has to resume the tween itself.
TEST(EventFun, ScaleResumeRestartsAPausedIdleTween) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "tool", "components": [{"type": "Scale_script", "scale_pos": [1.3, 1.3]}]},
    {"id": "ev", "components": [{"type": "EventFun", "listofscale_resume": ["tool"]}]}]})");
  w.frames(10);
  engine::tweens(w.engine()).pause_all(w.object("tool"));
  const engine::Vec3 held = w.object("tool").local_scale();
  // Ten frames to confirm that the pause really holds before the action is tried.
  w.frames(10);
  EXPECT_EQ(w.object("tool").local_scale(), held);
  call(w, "ev", "scaletrue_fun");
  w.frames(5);
  EXPECT_NE(w.object("tool").local_scale(), held);
}

// The wheels' circles and the body's polygon start disabled, and the list names them before the
// car.
TEST(EventFun, RaceStartEnablesTheWheelsCollidersAndLiftsTheCar) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "w0", "components": [{"type": "PhysicsCircle", "radius": 0.5, "enabled": false}]},
    {"id": "w1", "components": [{"type": "PhysicsCircle", "radius": 0.5, "enabled": false}]},
    {"id": "body", "components": [{"type": "PhysicsPolygon", "points": [[0, 0], [1, 0], [0, 1]], "enabled": false}]},
    {"id": "car", "position": [3, -2, 7]},
    {"id": "ev", "components": [{"type": "EventFun", "listofthings": ["w0", "w1", "body", "car"]}]}]})");
  call(w, "ev", "GameScene_fun");
  EXPECT_TRUE(w.component<engine::PhysicsCircle>("w0").is_enabled());
  EXPECT_TRUE(w.component<engine::PhysicsCircle>("w1").is_enabled());
  EXPECT_TRUE(w.component<engine::PhysicsPolygon>("body").is_enabled());
  // Only x survives: y goes from -2 to a fixed 0.5 and z from 7 to 0.
  EXPECT_EQ(w.object("car").local_position(), (engine::Vec3{3, 0.5f, 0}));
}

// The animator starts disabled with maincam1 as its default, so car_fun has to enable it and also
// choose maincam4.
TEST(EventFun, CameraStatePlaysFromTheStart) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "cam", "components": [{"type": "AnimController", "enabled": false, "default_state": "maincam1",
      "states": {"maincam1": {"length": 1}, "maincam4": {"length": 1}}}]},
    {"id": "ev", "components": [{"type": "EventFun", "obj_anime": "cam"}]}]})");
  call(w, "ev", "car_fun");
  auto& anim = w.component<engine::AnimController>("cam");
  EXPECT_EQ(anim.current_state(), "maincam4");
  EXPECT_TRUE(anim.is_enabled());
}

TEST(EventFun, AnimationEventsCallItsActionsByName) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "egg", "components": [{"type": "SpriteRenderer", "enabled": false}]},
    {"id": "ev", "components": [{"type": "EventFun", "listofsp_count": ["egg"]},
      {"type": "AnimController", "default_state": "hatch", "states": {"hatch": {"length": 0.5, "events": [
        {"time": 0.1, "component": "EventFun", "action": "count_fun"},
        {"time": 0.2, "component": "EventFun", "action": "TriggerCount_fun"}]}}}]}]})");
  // Set after loading but before time runs, so the counter's line in the log is sure to read 1.
  TriggerScript::val = 0;
  w.take_log();
  w.seconds(0.5);
  EXPECT_TRUE(sprite(w, "egg").is_enabled());
  // The order of the two lines shows that the events fire in the order of their times.
  EXPECT_EQ(w.take_log(), (Lines{"i m in egg", "count= 1"}));
}

}  // namespace
}  // namespace taxi_test
