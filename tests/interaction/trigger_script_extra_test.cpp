// Held steps: the bar's flags raised on entry and dropped on exit, the first
// entry of a bar step counted once, effects started and stopped.

#include <gtest/gtest.h>

#include "interaction/trigger_script_extra.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_emitter.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/bar_obj.h"
#include "tests/interaction/moments.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// Two bar targets on the car ("Car" waits 3 s, "Roof" 8 s) for the tool
// "Soap"; "Sponge" is another tool.
std::string scene(const std::string& car_fields) {
  // The JSON is cut in two so that car_fields lands inside the car's TriggerScriptExtra. Pass
  // complete "key": value pairs without a comma at either end: the text before already ends in one
  // and the text after starts with one, so an empty string would leave two in a row and break the
  // JSON. Soap and sponge rest 20 units away from the car, so entries and exits come from the
  // tests' direct calls and not from contacts.
  return R"({"objects": [
    {"id": "car", "name": "Car", "components": [{"type": "BoxCollider"},
      {"type": "TriggerScriptExtra", "parent_name": "Car", "child_name": "Soap", )" +
         car_fields + R"(,
       "listofanimator_true": ["anim"], "listofsprite_false": ["dirt"], "listofparticle": ["sparkle"],
       "listofparticle_false": ["bubbles"], "listofaudio": ["scrub"]}]},
    {"id": "roof", "name": "Roof", "position": [0, 5], "components": [{"type": "BoxCollider"},
      {"type": "TriggerScriptExtra", "parent_name": "Roof", "child_name": "Soap", "barflag": true, "waittime": 8}]},
    {"id": "soap", "name": "Soap", "position": [20, 0], "components": [{"type": "BoxCollider"}]},
    {"id": "sponge", "name": "Sponge", "position": [-20, 0], "components": [{"type": "BoxCollider"}]},
    {"id": "anim", "components": [{"type": "AnimController", "enabled": false}]},
    {"id": "dirt", "components": [{"type": "SpriteRenderer"}]},
    {"id": "sparkle", "components": [{"type": "ParticleEmitter"}]},
    {"id": "bubbles", "components": [{"type": "ParticleEmitter"}]},
    {"id": "scrub", "components": [{"type": "AudioSource"}]}
  ]})";
}

// A snapshot of the five things the car target switches, so one comparison covers them all. Note
// that dirt runs the other way: it is true while the sprite still shows, and an entry turns it
// false.
struct Effects {
  bool anim, dirt, sparkle, bubbles, scrub;
  friend bool operator==(const Effects&, const Effects&) = default;
};
// GoogleTest prints a failed comparison through this operator, which shows the effects by name
// instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Effects& e) {
  return os << "anim " << e.anim << " dirt " << e.dirt << " sparkle " << e.sparkle << " bubbles " << e.bubbles
            << " scrub " << e.scrub;
}
// The braces fill Effects by position, so the order here must match its fields. Anim and dirt
// report whether the component is enabled, the other three whether it is playing.
Effects effects(TestWorld& w) {
  return {w.component<engine::AnimController>("anim").is_enabled(),
          w.component<engine::SpriteRenderer>("dirt").is_enabled(),
          w.component<engine::ParticleEmitter>("sparkle").is_playing(),
          w.component<engine::ParticleEmitter>("bubbles").is_playing(),
          w.component<engine::AudioSource>("scrub").is_playing()};
}

// Follows one bar step through its first entry, an exit, a repeat entry and a change of target,
// then starts a second step. The statements build on each other, because the handle, time and
// count are shared statics that carry over from one call to the next.
TEST(TriggerScriptExtra, EnterLeaveAndReEnterDriveTheBarFlags) {
  TestWorld w;
  w.load(scene(R"("barflag": true, "waittime": 3)"));
  w.take_log();

  // The handle is still false, so this entry counts as the first: it logs the old handle, raises
  // it, and sets the time to the car's 3 and the count to 1.
  enter(w, "car", "soap");
  EXPECT_EQ(w.take_log(), (Lines{"barflag = True", "barflaghandle = False", "barflaghandle= True"}));
  EXPECT_TRUE(barObj::barflag);
  EXPECT_TRUE(TriggerScriptExtra::barflaghandle);
  EXPECT_FLOAT_EQ(barObj::waittime, 3.0f);
  EXPECT_FLOAT_EQ(barObj::count, 1.0f);
  EXPECT_EQ(effects(w), (Effects{true, false, true, true, true}));

  // The bar is partly filled; leaving keeps its limit and time.
  barObj::count = 0.6f;
  leave(w, "car", "soap");
  EXPECT_TRUE(w.take_log().empty());
  EXPECT_FALSE(barObj::barflag);
  EXPECT_TRUE(TriggerScriptExtra::barflaghandle);
  // The hidden sprites stay hidden and the one-way particles play on.
  EXPECT_EQ(effects(w), (Effects{false, false, true, false, false}));

  // With the handle still up, the entry raises only the bar flag. The count stays at 0.6; a
  // restart would have put it back to 1 and lost the progress.
  enter(w, "car", "soap");
  EXPECT_EQ(w.take_log(), (Lines{"barflag = True", "barflaghandle = True"}));
  EXPECT_TRUE(barObj::barflag);
  EXPECT_FLOAT_EQ(barObj::waittime, 3.0f);
  EXPECT_FLOAT_EQ(barObj::count, 0.6f);

  // Another target of the same bar step only raises the flag again.
  leave(w, "car", "soap");
  // The roof's own waittime is 8, yet 3 remains, because the time belongs to the step that the car
  // began.
  enter(w, "roof", "soap");
  EXPECT_EQ(w.take_log(), (Lines{"barflag = True", "barflaghandle = True"}));
  EXPECT_FLOAT_EQ(barObj::waittime, 3.0f);

  // The bar step completes (the wash bar drops the handle): the next entry is
  // the first of the new step and takes that target's time.
  TriggerScriptExtra::barflaghandle = false;
  leave(w, "roof", "soap");
  enter(w, "roof", "soap");
  EXPECT_EQ(w.take_log(), (Lines{"barflag = True", "barflaghandle = False", "barflaghandle= True"}));
  EXPECT_FLOAT_EQ(barObj::waittime, 8.0f);
  EXPECT_FLOAT_EQ(barObj::count, 1.0f);
}

// The waittime of 3 is given on purpose: without barflag it must not reach the bar, so the count
// stays 0 and nothing is logged, while the effects switch just as they do for a bar target.
TEST(TriggerScriptExtra, WithoutBarFlagOnlyItsEffectsRun) {
  TestWorld w;
  w.load(scene(R"("barflag": false, "waittime": 3)"));
  w.take_log();
  enter(w, "car", "soap");
  EXPECT_EQ(effects(w), (Effects{true, false, true, true, true}));
  leave(w, "car", "soap");
  EXPECT_EQ(effects(w), (Effects{false, false, true, false, false}));
  EXPECT_FALSE(barObj::barflag);
  EXPECT_FALSE(TriggerScriptExtra::barflaghandle);
  EXPECT_FLOAT_EQ(barObj::count, 0.0f);
  EXPECT_TRUE(w.take_log().empty());
}

// The car accepts only the tool named in child_name, and the filter has to hold for entries and
// exits alike. The first effects check equals the state after loading: animation off, dirt
// visible, nothing playing.
TEST(TriggerScriptExtra, OtherObjectsChangeNothing) {
  TestWorld w;
  w.load(scene(R"("barflag": true, "waittime": 3)"));
  w.take_log();
  enter(w, "car", "sponge");
  EXPECT_EQ(effects(w), (Effects{false, true, false, false, false}));
  EXPECT_FALSE(barObj::barflag);
  enter(w, "car", "soap");
  // Without the name check on exit, a second tool passing by would drop the flag and stop the
  // effects while the soap is still inside.
  leave(w, "car", "sponge");  // not the tool that is inside
  EXPECT_TRUE(barObj::barflag);
  EXPECT_EQ(effects(w), (Effects{true, false, true, true, true}));
}

// The null in listofsprite_false makes the entry fail halfway, after the bar flags are already up.
// The exit must still lower the flag and stop the effects, or the bar would go on after the tool
// has left.
TEST(TriggerScriptExtra, AnExitAfterAStoppedEntryStillRunsCompletely) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "car", "name": "Car", "components": [{"type": "BoxCollider"},
      {"type": "TriggerScriptExtra", "parent_name": "Car", "child_name": "Soap", "barflag": true, "waittime": 2,
       "listofanimator_true": ["anim"], "listofsprite_false": [null], "listofaudio": ["scrub"]}]},
    {"id": "soap", "name": "Soap", "position": [20, 0], "components": [{"type": "BoxCollider"}]},
    {"id": "anim", "components": [{"type": "AnimController"}]},
    {"id": "scrub", "components": [{"type": "AudioSource"}]}]})");
  w.frames(1);
  // Started by hand so that the sound is playing before the exit whether or not the broken entry
  // got as far as its audio list. The animation likewise lacks the "enabled": false of the shared
  // scene, so switching it off is a visible change.
  w.component<engine::AudioSource>("scrub").play();
  w.take_log();
  enter(w, "car", "soap");
  // The three flag lines come before the error, which shows that the bar part runs ahead of the
  // sprite list. The guard inside enter turns the failure into a log line, so the test carries on
  // to the exit.
  EXPECT_EQ(w.take_log(),
            (Lines{"barflag = True", "barflaghandle = False", "barflaghandle= True",
                   "[engine error] TriggerScriptExtra on 'Car' (trigger entered): listofsprite_false[0] is missing"}));
  EXPECT_TRUE(barObj::barflag);
  leave(w, "car", "soap");
  EXPECT_FALSE(barObj::barflag);
  EXPECT_FALSE(w.component<engine::AnimController>("anim").is_enabled());
  EXPECT_FALSE(w.component<engine::AudioSource>("scrub").is_playing());
  EXPECT_TRUE(w.take_log().empty());
}

}  // namespace
}  // namespace taxi_test
