// The target side of a step: matching by name or tag, the effect bundle in its
// order, the failure rule, the praise rotation, the counter display and the
// timed finale.

#include <gtest/gtest.h>

#include <limits>

#include "interaction/drag.h"
#include "interaction/trigger_script.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_mask.h"
#include "platform/view/sprite_renderer.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "scenes/bar_obj.h"
#include "tests/interaction/moments.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// A target "Car" and, away from it, a tool "Sponge" (tag "Tool"); `fields`
// goes into the target's TriggerScript, `more` adds objects.
std::string scene(const std::string& fields, const std::string& more = "") {
  // The comma before each argument is added here only when the argument is not empty, so callers
  // pass bare members or objects with no comma at either end. No triggermode is set: tests built
  // on this scene rely on a default that pairs the names "Car" and "Sponge", as "ptp" does.
  return R"({"objects": [
    {"id": "target", "name": "Car", "tag": "Wash", "components": [
      {"type": "BoxCollider"},
      {"type": "TriggerScript", "parent_name": "Car", "child_name": "Sponge")" +
         (fields.empty() ? "" : ", " + fields) + R"(}]},
    {"id": "tool", "name": "Sponge", "tag": "Tool", "position": [20, 0], "components": [{"type": "BoxCollider"}]})" +
         (more.empty() ? "" : ", " + more) + "]}";
}

// "ptp" compares both sides by name, "ptt" the target by name and the tool by tag, "ttt" both by
// tag. So "Car" with "Tool" runs only under "ptt": the tool's name is "Sponge" and the target's
// tag is "Wash".
TEST(TriggerMatching, ComparesNameOrTagByMode) {
  struct Case {
    const char* mode;
    const char* parent;
    const char* child;
    bool runs;
  };
  const Case cases[] = {
      {"ptp", "Car", "Sponge", true},  {"ptp", "Car", "Tool", false},  {"ptp", "Wash", "Sponge", false},
      {"ptt", "Car", "Tool", true},    {"ptt", "Car", "Sponge", false}, {"ptt", "Wash", "Tool", false},
      {"ttt", "Wash", "Tool", true},   {"ttt", "Car", "Tool", false},   {"ttt", "Wash", "Sponge", false},
      {"ptp", "car", "Sponge", false},  // case matters
  };
  for (const auto& c : cases) {
    // val is a static shared by all scripts, and a matching case expects exactly 1, so each case
    // needs a new world that starts from 0.
    TestWorld w;
    w.load(R"({"objects": [
      {"id": "target", "name": "Car", "tag": "Wash", "components": [{"type": "BoxCollider"},
        {"type": "TriggerScript", "count": 1, "triggermode": ")" +
           std::string(c.mode) + R"(", "parent_name": ")" + c.parent + R"(", "child_name": ")" + c.child + R"("}]},
      {"id": "tool", "name": "Sponge", "tag": "Tool", "position": [20, 0], "components": [{"type": "BoxCollider"}]}]})");
    enter(w, "target", "tool");
    // With count at 1, a bundle that runs raises val from 0 to 1, so val tells whether the contact
    // matched.
    EXPECT_EQ(TriggerScript::val, c.runs ? 1 : 0) << c.mode << " " << c.parent << " " << c.child;
  }
}

TEST(TriggerMatching, ModeOutsideTheTableMatchesNothing) {
  TestWorld w;
  w.load(scene(R"("count": 1)"));
  auto& t = w.component<TriggerScript>("target");
  // The cast stores a value beyond the three modes of the matching table. It must count as a plain
  // mismatch: no step and no error.
  t.triggermode = static_cast<TriggerMode>(3);
  enter(w, "target", "tool");
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_TRUE(w.errors().empty());
}

// The objects start in the state opposite to what their list produces, such as a disabled collider
// for listofbc_true, so a skipped effect shows in the checks. "plain" has no BoxCollider, yet it
// stands in listofbc_false: that list passes over such an object without an error.
TEST(TriggerBundle, RunsEveryEffectAndEveryEntryRunsItAgain) {
  TestWorld w;
  w.settings();
  w.load(scene(R"("count": 1,
      "listofpart": ["fx"], "listofbc_false": ["spot", "plain"], "listofdrag_false": ["tool2"],
      "listofsort_nor": ["layered"], "listofbtn_false": ["btn_off"], "listofbtn_true": ["btn_on"],
      "listofaudio": ["snd"], "listofanimator_true": ["anim"], "listofalpha_sp": ["faded"],
      "listofbc_true": ["spot2"], "spmask": "mask", "listofbc_destroy": ["spot3"],
      "listofhand_false": ["hand_a"], "listofhand_true": ["hand_b"],
      "preference_bool": true, "preference_name": "washdone",
      "listofparticle_stop": ["fx_stop"], "listofRebind_anime": ["anim2"], "anime_name": "shine",
      "obj_move2": true, "move_obj": "mover", "pos": [2, 3],
      "obj_true": ["shown"], "obj_false": ["hidden"], "obj_destroy": ["doomed"])",
               R"(
    {"id": "fx", "components": [{"type": "ParticleEmitter"}]},
    {"id": "fx_stop", "components": [{"type": "ParticleEmitter"}]},
    {"id": "spot", "components": [{"type": "BoxCollider"}]},
    {"id": "plain"},
    {"id": "tool2", "components": [{"type": "BoxCollider"}, {"type": "Drag"}]},
    {"id": "layered", "components": [{"type": "SpriteRenderer", "sorting_layer": "layer1"}]},
    {"id": "btn_off", "components": [{"type": "UiButton"}]},
    {"id": "btn_on", "components": [{"type": "UiButton", "enabled": false}]},
    {"id": "snd", "components": [{"type": "AudioSource"}]},
    {"id": "anim", "components": [{"type": "AnimController", "enabled": false, "default_state": "idle"}]},
    {"id": "anim2", "components": [{"type": "AnimController", "enabled": false, "default_state": "idle",
      "states": {"idle": {"length": 1}, "shine": {"length": 1}}}]},
    {"id": "faded", "components": [{"type": "SpriteRenderer", "enabled": false, "color": [0.5, 0.5, 0.5, 0]}]},
    {"id": "spot2", "components": [{"type": "BoxCollider", "enabled": false}]},
    {"id": "mask", "components": [{"type": "SpriteMask", "enabled": false}]},
    {"id": "spot3", "components": [{"type": "BoxCollider"}]},
    {"id": "hand_a", "components": [{"type": "SpriteRenderer"}]},
    {"id": "hand_b", "components": [{"type": "SpriteRenderer", "enabled": false}]},
    {"id": "mover", "position": [9, 9, 4]},
    {"id": "shown", "active": false},
    {"id": "hidden"},
    {"id": "doomed"})"));
  w.frames(1);
  // An emitter that was not playing, or an animator already in its default state, would satisfy
  // the later checks without the bundle, so both are moved out of that state first.
  w.component<engine::ParticleEmitter>("fx_stop").play();
  w.component<engine::AnimController>("anim").play("running");
  // Taking the log also empties it, so the comparison after the contact sees only the lines the
  // contact wrote.
  w.take_log();
  // The reference is taken before the contact destroys the object, and it may be read only until
  // the next frames call.
  const engine::SceneObject& doomed = w.object("doomed");  // freed at the end of the frame

  enter(w, "target", "tool");
  EXPECT_EQ(w.take_log(), (Lines{"count= 1"}));
  EXPECT_TRUE(w.component<engine::ParticleEmitter>("fx").is_playing());
  EXPECT_FALSE(w.component<engine::BoxCollider>("spot").is_enabled());
  // The Drag component is removed from the object, not just switched off; the second entry below
  // depends on this.
  EXPECT_FALSE(w.object("tool2").has<Drag>());
  EXPECT_EQ(w.component<engine::SpriteRenderer>("layered").sorting_layer, "Default");
  EXPECT_FALSE(w.component<engine::UiButton>("btn_off").is_enabled());
  EXPECT_TRUE(w.component<engine::UiButton>("btn_on").is_enabled());
  EXPECT_TRUE(w.component<engine::AudioSource>("snd").is_playing());
  // The animator goes from "running" back to its default_state. anim2 below has the same default
  // but ends in "shine", because anime_name is played on it.
  const auto& anim = w.component<engine::AnimController>("anim");
  EXPECT_TRUE(anim.is_enabled());
  EXPECT_EQ(anim.current_state(), "idle");  // rebound
  const auto& faded = w.component<engine::SpriteRenderer>("faded");
  EXPECT_TRUE(faded.is_enabled());
  // The whole colour is replaced: half grey with alpha 0 becomes opaque white, not grey with a
  // raised alpha.
  EXPECT_EQ(faded.color, (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(w.component<engine::BoxCollider>("spot2").is_enabled());
  EXPECT_TRUE(w.component<engine::SpriteMask>("mask").is_enabled());
  EXPECT_FALSE(w.object("spot3").has<engine::BoxCollider>());
  EXPECT_FALSE(w.component<engine::SpriteRenderer>("hand_a").is_enabled());
  EXPECT_TRUE(w.component<engine::SpriteRenderer>("hand_b").is_enabled());
  EXPECT_EQ(w.settings().get_int("washdone"), 1);
  EXPECT_FALSE(w.component<engine::ParticleEmitter>("fx_stop").is_playing());
  const auto& anim2 = w.component<engine::AnimController>("anim2");
  EXPECT_TRUE(anim2.is_enabled());
  EXPECT_EQ(anim2.current_state(), "shine");
  // pos holds only x and y, and z is set to 0 rather than kept: (9, 9, 4) becomes (2, 3, 0).
  EXPECT_EQ(w.object("mover").local_position(), (engine::Vec3{2, 3, 0}));
  EXPECT_TRUE(w.object("shown").is_active_self());
  EXPECT_FALSE(w.object("hidden").is_active_self());
  EXPECT_TRUE(doomed.is_gone());
  EXPECT_TRUE(w.errors().empty());

  // A second entry runs the bundle from the top again, and now stops at the
  // Drag it removed the first time, a missing element of its list.
  w.frames(1);
  // Two early effects are undone by hand so that the second run has something to change. Both
  // lists come before listofdrag_false in the bundle, so both must take effect again before the
  // error.
  w.component<engine::ParticleEmitter>("fx").stop();
  w.component<engine::BoxCollider>("spot").set_enabled(true);
  enter(w, "target", "tool");
  EXPECT_TRUE(w.component<engine::ParticleEmitter>("fx").is_playing());
  EXPECT_FALSE(w.component<engine::BoxCollider>("spot").is_enabled());
  // The counter step comes after the Drag list, so the stopped run leaves val at 1 and writes no
  // "count=" line.
  EXPECT_EQ(TriggerScript::val, 1);
  EXPECT_EQ(w.take_log(),
            (Lines{"[engine error] TriggerScript on 'Car' (trigger entered): listofdrag_false[0] is missing"}));
}

// The praise sound comes before the counter step, so the second contact logs "Audio count=1" ahead
// of "count= 2". The first contact plays p0 at index 0, which writes no audio line.
TEST(TriggerBundle, ReEntryRunsTheWholeBundleAgain) {
  TestWorld w;
  w.load(scene(R"("count": 1, "listofaudio_appre": ["p0", "p1"])", R"(
    {"id": "p0", "components": [{"type": "AudioSource"}]},
    {"id": "p1", "components": [{"type": "AudioSource"}]})"));
  w.take_log();
  enter(w, "target", "tool");
  leave(w, "target", "tool");
  enter(w, "target", "tool");
  EXPECT_EQ(TriggerScript::val, 2);
  EXPECT_TRUE(w.component<engine::AudioSource>("p1").is_playing());
  EXPECT_EQ(w.take_log(), (Lines{"count= 1", "Audio count=1", "count= 2"}));
}

// The JSON null leaves a hole in the middle of a three-element list. Elements are handled one at a
// time, with no check of the list beforehand and no undoing, so the hole splits the list into a
// part applied and a part untouched.
TEST(TriggerBundle, AMissingElementStopsTheRestAndKeepsTheStepsBefore) {
  TestWorld w;
  w.load(scene(R"("count": 1, "listofbc_true": ["spot"], "listofhand_false": ["hand_a", null, "hand_c"],
                   "listofhand_true": ["hand_b"], "obj_false": ["hidden"])",
               R"(
    {"id": "spot", "components": [{"type": "BoxCollider", "enabled": false}]},
    {"id": "hand_a", "components": [{"type": "SpriteRenderer"}]},
    {"id": "hand_b", "components": [{"type": "SpriteRenderer", "enabled": false}]},
    {"id": "hand_c", "components": [{"type": "SpriteRenderer"}]},
    {"id": "hidden"})"));
  w.take_log();
  enter(w, "target", "tool");
  // The collider is switched on and the first hand hidden; the missing second
  // hand stops the rest: the third hand, the hand to show, the object to hide
  // and the step counter stay as they were.
  EXPECT_TRUE(w.component<engine::BoxCollider>("spot").is_enabled());
  EXPECT_FALSE(w.component<engine::SpriteRenderer>("hand_a").is_enabled());
  EXPECT_TRUE(w.component<engine::SpriteRenderer>("hand_c").is_enabled());
  EXPECT_FALSE(w.component<engine::SpriteRenderer>("hand_b").is_enabled());
  EXPECT_TRUE(w.object("hidden").is_active_self());
  EXPECT_EQ(TriggerScript::val, 0);
  // The index in the message counts from 0, so the second hand is reported as [1].
  EXPECT_EQ(w.take_log(),
            (Lines{"[engine error] TriggerScript on 'Car' (trigger entered): listofhand_false[1] is missing"}));
  // The game carries on: the next event is handled as usual.
  leave(w, "target", "tool");
  w.frames(1);
  // The failure is reported once, at the contact; leaving and running another frame add no line.
  EXPECT_TRUE(w.take_log().empty());
}

// Unlike listofbc_false, which passes over an object without its component, this list treats the
// lack as an error. The bundle stops before the counter step, so val stays 0.
TEST(TriggerBundle, ListOfSortNorNeedsASpriteRendererOnEachObject) {
  TestWorld w;
  w.load(scene(R"("count": 1, "listofsort_nor": ["bare"])", R"({"id": "bare"})"));
  w.take_log();
  enter(w, "target", "tool");
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_EQ(w.take_log(), (Lines{"[engine error] TriggerScript on 'Car' (trigger entered): object 'bare' has no SpriteRenderer"}));
}

// count works as a switch: 1 or more adds a step, 0 or less adds none. With move_next and count 1,
// val goes from 4 to 0 to 1; in the opposite order it would end at 0.
TEST(TriggerBundle, CounterRules) {
  struct Case {
    int count;
    bool move_next;
    int start;
    int end;
  };
  const Case cases[] = {
      {1, false, 4, 5}, {5, false, 4, 5},  // exactly 1 whatever count holds
      {0, false, 4, 4}, {-3, false, 4, 4}, {0, true, 4, 0},
      {1, true, 4, 1},  // reset comes before the step
  };
  for (const auto& c : cases) {
    TestWorld w;
    w.load(scene(R"("count": )" + std::to_string(c.count) + R"(, "move_next": )" + (c.move_next ? "true" : "false")));
    w.take_log();
    // The start value is written after the load, right before the contact, so that nothing in the
    // setup can replace it.
    TriggerScript::val = c.start;
    enter(w, "target", "tool");
    EXPECT_EQ(TriggerScript::val, c.end) << c.count << " " << c.move_next;
    // The line comes from the step and shows the new value. The reset alone is silent: {0, true}
    // takes val from 4 to 0 with an empty log.
    const Lines want = c.count >= 1 ? Lines{"count= " + std::to_string(c.end)} : Lines{};
    EXPECT_EQ(w.take_log(), want) << c.count << " " << c.move_next;
    // move_next with no scene_name starts no scene change.
    w.seconds(3);
    // Three seconds is longer than the two a finale takes, so a scheduled change would have shown
    // by now.
    EXPECT_EQ(w.engine().scene_name(), "Fixture");
  }
}

TEST(TriggerBundle, TheCounterNeverOverflows) {
  TestWorld w;
  w.load(scene(R"("count": 1)"));
  w.take_log();
  // Adding 1 to the largest signed 32-bit value, 2147483647, would be undefined behaviour in C++.
  // The step refuses instead: val stays, and an error takes the place of the "count=" line.
  TriggerScript::val = std::numeric_limits<std::int32_t>::max();
  enter(w, "target", "tool");
  EXPECT_EQ(TriggerScript::val, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(w.take_log(),
            (Lines{"[engine error] TriggerScript on 'Car' (trigger entered): the step counter is at its largest value"}));
}

TEST(TriggerBundle, WashBarFlagAndLimit) {
  TestWorld w;
  w.load(scene(R"("barflag": true, "waittime": 0.25)"));
  // Each contact adds waittime to the shared bar value: 0.5 + 0.25 gives 0.75, and the second
  // contact brings it to 1.0.
  barObj::count = 0.5f;
  enter(w, "target", "tool");
  EXPECT_TRUE(barObj::barflag);
  EXPECT_FLOAT_EQ(barObj::count, 0.75f);
  enter(w, "target", "tool");
  EXPECT_FLOAT_EQ(barObj::count, 1.0f);
}

// audiovalue is the index of the next sound to play. An index past the end goes back to 0 and is
// not reduced by a remainder: with three sounds, 7 plays p0, while 7 % 3 would pick p1.
TEST(PraiseRotation, SharedIndexStartsAtSevenAndWrapsToTheList) {
  TestWorld w;
  w.load(scene(R"("listofaudio_appre": ["p0", "p1", "p2"])", R"(
    {"id": "p0", "components": [{"type": "AudioSource"}]},
    {"id": "p1", "components": [{"type": "AudioSource"}]},
    {"id": "p2", "components": [{"type": "AudioSource"}]})"));
  w.take_log();
  EXPECT_EQ(TriggerScript::audiovalue, 7);
  const int played[] = {0, 1, 2, 0, 1};
  const Lines logs[] = {{}, {"Audio count=1"}, {"Audio count=2"}, {}, {"Audio count=1"}};
  for (int i = 0; i < 5; ++i) {
    // A sound left from an earlier contact could still be playing and be taken for this one's, so
    // all three are silenced first.
    for (const char* id : {"p0", "p1", "p2"}) w.component<engine::AudioSource>(id).stop();
    enter(w, "target", "tool");
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(w.component<engine::AudioSource>("p" + std::to_string(k)).is_playing(), k == played[i])
          << "contact " << i << " sound " << k;
    }
    // Index 0 writes no line, which is why contacts 0 and 3 expect an empty log. The scene sets no
    // count, so no "count=" line appears either.
    EXPECT_EQ(w.take_log(), logs[i]) << "contact " << i;
  }
  // The fifth contact played index 1, so the stored index is already one ahead, at 2.
  EXPECT_EQ(TriggerScript::audiovalue, 2);
}

// With eight sounds, 7 is the last valid index and is used as it stands. The next index, 8, is
// past the end, so p0 follows and 1 is left for the contact after it.
TEST(PraiseRotation, AListOfEightOrMoreStartsAtSeven) {
  std::string ids, objs;
  for (int i = 0; i < 8; ++i) {
    // The parentheses on the right build a std::string first; without them two C string pointers
    // would be added, which does not compile.
    ids += (i ? ", " : "") + ("\"p" + std::to_string(i) + "\"");
    objs += (i ? ", " : "") + (R"({"id": "p)" + std::to_string(i) + R"(", "components": [{"type": "AudioSource"}]})");
  }
  TestWorld w;
  w.load(scene(R"("listofaudio_appre": [)" + ids + "]", objs));
  w.take_log();
  enter(w, "target", "tool");
  EXPECT_TRUE(w.component<engine::AudioSource>("p7").is_playing());
  EXPECT_EQ(w.take_log(), (Lines{"Audio count=7"}));
  enter(w, "target", "tool");
  EXPECT_TRUE(w.component<engine::AudioSource>("p0").is_playing());
  EXPECT_EQ(TriggerScript::audiovalue, 1);
}

// The text may carry a sign and spaces around it but must be a whole number, and the sum is
// written back plain: " -5 " plus 10 becomes "5". With money_val 0 the text is not even parsed, so
// "abc" passes. On an error the text stays as it was and the bundle stops.
TEST(CounterDisplay, AddsMoneyToTheShownNumber) {
  struct Case {
    const char* text;
    int money;
    const char* after;
    Lines log;
  };
  const std::string err = "[engine error] TriggerScript on 'Car' (trigger entered): ";
  // The last two rows sit on either side of the limit: 2147483640 + 10 = 2147483650 exceeds
  // 2147483647 and is refused, while 2147483637 + 10 lands exactly on it and is accepted.
  // 99999999999 already fails when it is read.
  const Case cases[] = {
      {"40", 10, "50", {"money= 50", "count= 1"}},
      {" -5 ", 10, "5", {"money= 5", "count= 1"}},
      {"+7", -10, "-3", {"money= -3", "count= 1"}},
      {"abc", 0, "abc", {"count= 1"}},  // not read at all
      {"abc", 10, "abc", {err + "machine_txt text 'abc' is not a decimal 32-bit integer"}},
      {"4.5", 10, "4.5", {err + "machine_txt text '4.5' is not a decimal 32-bit integer"}},
      {"", 10, "", {err + "machine_txt text '' is not a decimal 32-bit integer"}},
      {"99999999999", 1, "99999999999", {err + "machine_txt text '99999999999' is not a decimal 32-bit integer"}},
      {"2147483640", 10, "2147483640", {err + "machine_txt 2147483640 + money_val 10 does not fit a 32-bit integer"}},
      {"2147483637", 10, "2147483647", {"money= 2147483647", "count= 1"}},
  };
  for (const auto& c : cases) {
    TestWorld w;
    w.load(scene(R"("count": 1, "machine_txt": "coins", "money_val": )" + std::to_string(c.money),
                 R"({"id": "coins", "components": [{"type": "UiRect"}, {"type": "UiText", "text": ")" +
                     std::string(c.text) + R"("}]})"));
    w.take_log();
    enter(w, "target", "tool");
    EXPECT_EQ(w.component<engine::UiText>("coins").text, c.after) << c.text;
    // The display is updated before the step is counted, so an unreadable text also costs the
    // step: those rows have no "count= 1".
    EXPECT_EQ(w.take_log(), c.log) << c.text;
  }
}

// One entry is 150 high, and the width is left alone. The height goes 400, 250, 100, and the third
// contact would give -50, which is held at 0.
TEST(ScrollContent, ShrinksByOneEntryThenEnablesTheView) {
  TestWorld w;
  w.load(scene(R"("rect": "view", "content": "box")", R"(
    {"id": "view", "components": [{"type": "UiRect"}, {"type": "ScrollView", "enabled": false}]},
    {"id": "box", "components": [{"type": "UiRect", "size": [300, 400]}]})"));
  enter(w, "target", "tool");
  EXPECT_TRUE(w.component<engine::ScrollView>("view").is_enabled());
  EXPECT_EQ(w.component<engine::UiRect>("box").size, (engine::Vec2{300, 250}));
  enter(w, "target", "tool");
  enter(w, "target", "tool");
  EXPECT_EQ(w.component<engine::UiRect>("box").size, (engine::Vec2{300, 0}));  // never below 0

  // With no content set, the view is still enabled, its own rectangle is not shrunk in place of
  // the content, and the unset field is no error.
  TestWorld bare;
  bare.load(scene(R"("rect": "view")", R"(
    {"id": "view", "components": [{"type": "UiRect", "size": [10, 20]}, {"type": "ScrollView", "enabled": false}]})"));
  enter(bare, "target", "tool");
  EXPECT_TRUE(bare.component<engine::ScrollView>("view").is_enabled());
  EXPECT_EQ(bare.component<engine::UiRect>("view").size, (engine::Vec2{10, 20}));
  EXPECT_TRUE(bare.errors().empty());
}

// Under "ptt" child_name is compared with the tool's tag, so "Tool" matches and the bundle starts.
// The scale_false step then uses the same child_name as an object name; the tool is named "Brush",
// so the lookup fails before the counter step.
TEST(IdleTweenPause, NeedsTheParentAndChildLookups) {
  TestWorld w;
  // The bundle looks up "Car" and "Sponge" by name; with no active "Sponge"
  // the tween step stops the bundle.
  w.load(R"({"objects": [
    {"id": "target", "name": "Car", "components": [{"type": "BoxCollider"},
      {"type": "TriggerScript", "triggermode": "ptt", "parent_name": "Car", "child_name": "Tool",
       "scale_false": true, "count": 1}]},
    {"id": "tool", "name": "Brush", "tag": "Tool", "position": [20, 0], "components": [{"type": "BoxCollider"}]}]})");
  w.take_log();
  enter(w, "target", "tool");
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_EQ(w.take_log(),
            (Lines{"[engine error] TriggerScript on 'Car' (trigger entered): no active object named 'Tool' (child_name)"}));

  TestWorld ok;
  // Here child_name "Sponge" is also the tool's object name, so the lookup succeeds and the step
  // is counted.
  ok.load(scene(R"("scale_false": true, "count": 1)"));
  enter(ok, "target", "tool");
  EXPECT_EQ(TriggerScript::val, 1);
}

// The finale: partsnd at 1 s, particles, the scene 2 s after the contact.
TEST(Finale, LoadsTheSceneTwoSecondsAfterTheContact) {
  // A second is 60 frames here. Running 59 and then 1 pins each finale step to its exact frame, at
  // 60 and at 120 after the contact.
  TestWorld w;
  w.add_scene("Next", R"({"objects": []})");
  // The finale finds its sound and particles by the object names "partsnd" and "finalpart"; the
  // ids "snd" and "fx" serve the lookups in this test.
  w.load(scene(R"("move_next": true, "scene_name": "Next", "nxt_particle": "spare")", R"(
    {"id": "snd", "name": "partsnd", "components": [{"type": "AudioSource"}]},
    {"id": "fx", "name": "finalpart", "components": [{"type": "ParticleEmitter"}]},
    {"id": "spare", "components": [{"type": "ParticleEmitter"}]})"));
  w.frames(1);
  TriggerScript::val = 9;
  enter(w, "target", "tool");
  // The reset happens at the contact itself, not when the new scene loads two seconds later.
  EXPECT_EQ(TriggerScript::val, 0);
  w.frames(59);
  EXPECT_FALSE(w.component<engine::AudioSource>("snd").is_playing());
  w.frames(1);
  EXPECT_TRUE(w.component<engine::AudioSource>("snd").is_playing());
  EXPECT_TRUE(w.component<engine::ParticleEmitter>("fx").is_playing());
  // nxt_particle is only a fallback, so it stays still while an object named "finalpart" exists.
  EXPECT_FALSE(w.component<engine::ParticleEmitter>("spare").is_playing());
  w.frames(59);
  EXPECT_EQ(w.engine().scene_name(), "Fixture");
  w.frames(1);
  EXPECT_EQ(w.engine().scene_name(), "Next");
  EXPECT_TRUE(w.errors().empty());
}

// Neither "partsnd" nor "finalpart" exists here: the sound is passed over, nxt_particle plays
// instead, and the scene still loads on time. The second world lacks nxt_particle as well, and
// even that is no error.
TEST(Finale, FallsBackToItsOwnParticlesAndSkipsMissingObjects) {
  TestWorld w;
  w.add_scene("Next", R"({"objects": []})");
  w.load(scene(R"("move_next": true, "scene_name": "Next", "nxt_particle": "spare")",
               R"({"id": "spare", "components": [{"type": "ParticleEmitter"}]})"));
  w.frames(1);
  enter(w, "target", "tool");
  w.seconds(1);
  EXPECT_TRUE(w.component<engine::ParticleEmitter>("spare").is_playing());
  w.seconds(1);
  EXPECT_EQ(w.engine().scene_name(), "Next");

  TestWorld none;
  none.add_scene("Next", R"({"objects": []})");
  none.load(scene(R"("move_next": true, "scene_name": "Next")"));
  none.frames(1);
  enter(none, "target", "tool");
  none.seconds(2);
  EXPECT_EQ(none.engine().scene_name(), "Next");
  EXPECT_TRUE(none.errors().empty());
}

TEST(Finale, StopsWhenItsObjectIsHiddenOrItsSoundObjectIsBroken) {
  TestWorld w;
  w.add_scene("Next", R"({"objects": []})");
  // The bundle hides its own object: the routine ends with it.
  w.load(scene(R"("move_next": true, "scene_name": "Next", "obj_false": ["target"])"));
  w.frames(1);
  enter(w, "target", "tool");
  w.seconds(3);
  EXPECT_EQ(w.engine().scene_name(), "Fixture");

  TestWorld later;
  later.add_scene("Next", R"({"objects": []})");
  later.load(scene(R"("move_next": true, "scene_name": "Next")"));
  later.frames(1);
  enter(later, "target", "tool");
  // 1.5 s falls between the sound at 1 s and the load at 2 s, so the routine is cut off halfway.
  // The two seconds that follow carry the clock to 3.5 s, well past the due time.
  later.seconds(1.5);
  later.object("target").set_active(false);
  later.seconds(2);
  EXPECT_EQ(later.engine().scene_name(), "Fixture");

  TestWorld broken;
  broken.add_scene("Next", R"({"objects": []})");
  // An absent "partsnd" is skipped, but one that exists without an AudioSource raises an error at
  // the 1 s step. That ends the routine, so the load at 2 s is not reached.
  broken.load(scene(R"("move_next": true, "scene_name": "Next")", R"({"id": "snd", "name": "partsnd"})"));
  broken.frames(1);
  broken.take_log();
  enter(broken, "target", "tool");
  broken.seconds(3);
  EXPECT_EQ(broken.engine().scene_name(), "Fixture");
  // This is an ASSERT because the next line reads errors()[0], which would be out of bounds on an
  // empty list.
  ASSERT_EQ(broken.errors().size(), 1u);
  EXPECT_NE(broken.errors()[0].find("object 'partsnd' has no AudioSource"), std::string::npos) << broken.errors()[0];
}

}  // namespace
}  // namespace taxi_test
