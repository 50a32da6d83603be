// The wash scene: its set-up, the five opening steps of Scene3, the bar's
// growth by frame time (held, paused, resumed, limited) and its four
// completions with their switching tables, all through the frame loop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "interaction/trigger_script.h"
#include "interaction/trigger_script_extra.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/object/scene_checker.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/ui_image.h"
#include "scenes/bar_obj.h"
#include "scenes/scene3.h"
#include "scenes/selection_scene.h"
#include "tests/scenes/fixtures.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// The index in an id is the index in the list that names it, so "b4" in a test is entry 4 of the
// bar's listofthings, and "s4" is entry 4 of the wash scene's own listofthings.
Json wash_scene() {
  Json s = scene_with({});
  add_objects(s, "car", 9);
  add_objects(s, "tool", 2);
  add_objects(s, "dirt", 2);
  add_objects(s, "spot", 3);
  for (int i = 0; i < 7; ++i) {
    Json comps = Json::array();
    if (i == 1 || i == 2) comps.push_back({{"type", "SpriteRenderer"}, {"sprite", "shapes/panel"}});
    if (i == 4) comps.push_back(animation({"mainanime0"}, false));
    if (i == 6) comps.push_back({{"type", "AudioSource"}});
    // Only s0 starts hidden, because the bar steps are expected to show it; if it were active from
    // the start, that check would pass without the step doing anything.
    s["objects"].push_back(object("s" + std::to_string(i), comps, i != 0));
  }
  for (int i = 0; i < 12; ++i) {
    Json comps = Json::array();
    // Two states let the last completion, which ends in mainanime1, be told from the other three,
    // which end in mainanime0.
    if (i == 9) comps.push_back(animation({"mainanime0", "mainanime1"}, false));
    if (i == 10 || i == 11) {
      comps.push_back({{"type", "ParticleEmitter"}});
      comps.push_back({{"type", "AudioSource"}});
    }
    s["objects"].push_back(object("b" + std::to_string(i), comps));
  }
  // Both colliders start disabled, so one found enabled after a completion must have been switched
  // on during the run.
  s["objects"].push_back(object("soap", {{{"type", "BoxCollider"}, {"enabled", false}}}));
  s["objects"].push_back(object("water", {{{"type", "BoxCollider"}, {"enabled", false}}}));
  s["objects"].push_back(object("image", {{{"type", "UiImage"}}}));
  // The bar has to stay last but one, just before `wash`: the checker test reaches it as size() -
  // 2, once to copy it and once to remove it.
  s["objects"].push_back(object("bar", {{{"type", "barObj"},
                                         {"bar", "image"},
                                         {"listofsoap", {"soap"}},
                                         {"listofwater", {"water"}},
                                         {"listofthings", ids("b", 12)}}}));
  s["objects"].push_back(object("wash", {{{"type", "Scene3"},
                                          {"listofcar", ids("car", 9)},
                                          {"listoftool", ids("tool", 2)},
                                          {"listofdirtObj", ids("dirt", 2)},
                                          {"listofdirt3", ids("spot", 3)},
                                          {"listofthings", ids("s", 7)}}}));
  return s;
}

// Set-up is over when the constructor returns. Tests set val after that, since set-up puts it back
// to 0; a value that set-up has to read, such as carvalue, must be given in `before`.
struct WashWorld : TestWorld {
  // `before` runs after the new run's reset and before the scene loads.
  explicit WashWorld(const std::function<void()>& before = [] {}) {
    before();
    load(wash_scene().dump());
    frames(1);
  }
  engine::UiImage& image() { return component<engine::UiImage>("image"); }
  bool shown(const std::string& id) { return object(id).is_active_self(); }
  // Opens a bar step as the first contact of a held target does.
  void hold(float seconds_for_full) {
    barObj::waittime = seconds_for_full;
    // `count` is the fill at which growth stops, so 1 lets the bar fill completely, rising by 1 /
    // waittime each second.
    barObj::count = 1.0f;
    barObj::barflag = true;
  }
};

TEST(Wash, SetUpStartsFromZeroAndShowsTheChosenCar) {
  // The two values are treated differently: 55 has to be wiped by set-up, while 6 has to reach
  // Scene3::count and pick car6 out of the nine.
  WashWorld w([] {
    TriggerScript::val = 55;
    SelectionScene::carvalue = 6;
  });
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_EQ(Scene3::count, 6);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(w.shown("car" + std::to_string(i)), i == 6) << i;
  EXPECT_THAT(w.take_log(), ::testing::Contains("Select Car Here"));
  EXPECT_EQ(barObj::instance.get(), &w.component<barObj>("bar"));
  EXPECT_EQ(w.image().fill_amount(), 0.0f);
}

TEST(Wash, TheFirstOpeningSwapsTheToolsAndEmptiesTheBar) {
  WashWorld w;
  // Fill, limit and flag are all set away from their cleared values, so the zeros and the false
  // checked below must come from the step.
  w.image().set_fill_amount(0.4f);
  barObj::count = 0.7f;
  barObj::barflag = true;
  TriggerScript::val = 2;
  // Drops what set-up logged, so the exact comparison below sees just the lines of the step.
  w.take_log();
  w.frames(1);
  EXPECT_EQ(TriggerScript::val, 3);
  EXPECT_EQ(w.take_log(), Lines{"Trigger Value =3"});
  EXPECT_FALSE(w.shown("s5"));
  EXPECT_FALSE(w.shown("tool0"));
  EXPECT_FALSE(w.shown("dirt0"));
  EXPECT_TRUE(w.shown("tool1"));
  EXPECT_TRUE(w.shown("dirt1"));
  auto& anim = w.component<engine::AnimController>("s4");
  EXPECT_EQ(anim.current_state(), "mainanime0");
  EXPECT_TRUE(anim.is_enabled());
  EXPECT_FALSE(w.component<engine::SpriteRenderer>("s1").is_enabled());
  EXPECT_FALSE(w.component<engine::SpriteRenderer>("s2").is_enabled());
  EXPECT_EQ(w.image().fill_amount(), 0.0f);
  EXPECT_EQ(barObj::count, 0.0f);
  EXPECT_FALSE(barObj::barflag);
  w.frames(3);
  EXPECT_EQ(TriggerScript::val, 3);  // one step per value
}

TEST(Wash, EachBarStepOpensOnce) {
  // Each opening moves val on by one, to 17, 57, 85 and 93. A completion waits at the first three
  // of these, but the fourth waits at 94, one further on.
  for (const int at : {16, 56, 84, 92}) {
    SCOPED_TRACE(at);
    WashWorld w;
    TriggerScriptExtra::barflaghandle = true;
    // With 100 seconds for a full bar, two frames of growth would come to about 0.0003, far too
    // little for a completion to move val a second time.
    barObj::waittime = 100.0f;
    barObj::barflag = true;
    TriggerScript::val = at;
    w.take_log();
    // The second frame shows that the step does not repeat: val would go further, or a second line
    // would be logged.
    w.frames(2);
    EXPECT_EQ(TriggerScript::val, at + 1);
    EXPECT_EQ(w.take_log(), Lines{"Trigger Value =" + std::to_string(at + 1)});
    EXPECT_FALSE(TriggerScriptExtra::barflaghandle);
    EXPECT_FALSE(barObj::barflag);
    EXPECT_TRUE(w.shown("s0"));
    // The opening at 56 is the odd one: it leaves the sound of s6 disabled and the three spots
    // hidden, where the others have them enabled and shown.
    const bool second = at == 56;
    EXPECT_EQ(w.component<engine::AudioSource>("s6").is_enabled(), !second);
    for (const char* spot : {"spot0", "spot1", "spot2"}) EXPECT_EQ(w.shown(spot), !second) << spot;
  }
}

TEST(Wash, TheBarGrowsOnlyWhileHeldAndCompletesInTheFrameItFills) {
  WashWorld w;
  TriggerScript::val = 17;
  w.hold(2.0f);
  w.seconds(1.0);
  EXPECT_NEAR(w.image().fill_amount(), 0.5f, 1e-3);
  barObj::barflag = false;  // the tool leaves the target
  w.seconds(1.0);
  EXPECT_NEAR(w.image().fill_amount(), 0.5f, 1e-3);
  EXPECT_EQ(TriggerScript::val, 17);
  barObj::barflag = true;  // back on it: resumes from the same fill
  w.take_log();
  int frames = 0;
  // Half the bar is left, which at 0.5 a second takes 60 frames of 1/60 second; the check allows
  // one frame either way for rounding in the summed fill. The cap of 200 ends the loop if the bar
  // never completes.
  while (TriggerScript::val == 17 && frames < 200) {
    w.frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 1);
  EXPECT_EQ(TriggerScript::val, 18);
  // Filled and completed in one frame: the bar is already empty again.
  EXPECT_EQ(w.image().fill_amount(), 0.0f);
  EXPECT_EQ(w.take_log(), (Lines{"Trigger Value =18", "Tool False here"}));
}

TEST(Wash, AFullBarWaitsForItsValue) {
  WashWorld w;
  TriggerScript::val = 20;
  // The fill is set by hand and barflag stays false, so nothing grows here: completion depends on
  // the fill and val alone, not on the bar being held.
  w.image().set_fill_amount(1.0f);
  w.frames(3);
  EXPECT_EQ(w.image().fill_amount(), 1.0f);
  EXPECT_EQ(TriggerScript::val, 20);
  TriggerScript::val = 57;
  w.frames(1);
  EXPECT_EQ(TriggerScript::val, 58);
  // A bar below full at its value does nothing.
  w.image().set_fill_amount(0.99f);
  TriggerScript::val = 85;
  w.frames(2);
  EXPECT_EQ(TriggerScript::val, 85);
}

TEST(Wash, ALimitBelowOneStopsTheBarThere) {
  WashWorld w;
  TriggerScript::val = 17;
  w.hold(1.0f);
  // Must follow hold(), which sets the limit to 1.
  barObj::count = 0.5f;
  // Twice the time a full bar needs, so only the limit can keep the fill near 0.5.
  w.seconds(2.0);
  // The test comes before the growth: at most one frame past the limit.
  EXPECT_GT(w.image().fill_amount(), 0.5f);
  EXPECT_LE(w.image().fill_amount(), 0.5f + 1.0f / 60.0f + 1e-5f);
  EXPECT_EQ(TriggerScript::val, 17);
  // The limit is now 1.5, above full. The missing half takes about half a second, so the bar
  // completes within the second that follows.
  barObj::count += 1.0f;  // a further contact raises the limit
  w.seconds(1.0);
  EXPECT_EQ(TriggerScript::val, 18);
}

TEST(Wash, AZeroWaitTimeFillsAtOnceEvenInAFrameOfNoTime) {
  WashWorld w;
  TriggerScript::val = 94;
  w.hold(0.0f);
  // run_frame is called directly to pass a time of exactly zero. Any longer frame would hide the
  // case, since 1 / 0 times a positive time is infinity, which counts as full.
  w.engine().run_frame(0.0);  // 1 / 0 × 0 would be NaN: the bar would never fill
  EXPECT_EQ(TriggerScript::val, 95);
}

// One row of expectations. Each index from 0 to 8 stands in exactly one of `on`, `off` and
// `unchanged`, so a switch too many is caught as well as one too few; b9 to b11 are checked
// through their components.
struct Completion {
  int at;
  std::vector<int> on, off, unchanged;
  Lines lines;
  std::string state;
  bool soap, water, finale;
};

TEST(Wash, TheFourCompletionsSwitchTheirTables) {
  // Read in order, the rows build on each other: 17 shows b1 and b2, 57 hides b1, keeps b2 and
  // adds b4 and b5, 85 hides b2 and b4, keeps b5 and adds b6, and 94 hides all nine.
  const std::vector<Completion> table = {
      {17, {1, 2}, {8, 0, 3}, {4, 5, 6, 7}, {"Trigger Value =18", "Tool False here"}, "mainanime0", true, false, false},
      {57, {4, 5}, {8, 0, 1, 3}, {2, 6, 7}, {"Trigger Value =58", "Tool False here"}, "mainanime0", false, true, false},
      {85, {5, 6}, {8, 0, 1, 2, 3, 4}, {7}, {"Trigger Value =86", "Tool False here"}, "mainanime0", false, false, false},
      {94, {}, {8, 0, 1, 2, 3, 4, 5, 6, 7}, {}, {"Trigger Value =95", "Last Tool"}, "mainanime1", false, false, true},
  };
  for (const Completion& c : table) {
    for (const bool start : {false, true}) {  // "unchanged" keeps either state
      SCOPED_TRACE(std::to_string(c.at) + (start ? " from shown" : " from hidden"));
      WashWorld w;
      for (int i = 0; i < 9; ++i) w.object("b" + std::to_string(i)).set_active(start);
      TriggerScriptExtra::barflaghandle = true;
      TriggerScript::val = c.at;
      // The bar fills in 0.5 seconds, and 0.6 leaves a few frames over. Those must add nothing,
      // because the completion clears barflag; otherwise the fill would not be 0 at the end.
      w.hold(0.5f);
      w.take_log();
      w.seconds(0.6);
      EXPECT_EQ(TriggerScript::val, c.at + 1);
      EXPECT_EQ(w.take_log(), c.lines);
      for (int i : c.on) EXPECT_TRUE(w.shown("b" + std::to_string(i))) << i;
      for (int i : c.off) EXPECT_FALSE(w.shown("b" + std::to_string(i))) << i;
      for (int i : c.unchanged) EXPECT_EQ(w.shown("b" + std::to_string(i)), start) << i;
      auto& anim = w.component<engine::AnimController>("b9");
      EXPECT_EQ(anim.current_state(), c.state);
      EXPECT_TRUE(anim.is_enabled());
      EXPECT_EQ(w.component<engine::BoxCollider>("soap").is_enabled(), c.soap);
      EXPECT_EQ(w.component<engine::BoxCollider>("water").is_enabled(), c.water);
      for (const char* id : {"b10", "b11"}) {
        EXPECT_EQ(w.component<engine::ParticleEmitter>(id).is_playing(), c.finale) << id;
        EXPECT_EQ(w.component<engine::AudioSource>(id).is_playing(), c.finale) << id;
      }
      EXPECT_FALSE(TriggerScriptExtra::barflaghandle);
      EXPECT_FALSE(barObj::barflag);
      EXPECT_EQ(barObj::count, 0.0f);
      EXPECT_EQ(w.image().fill_amount(), 0.0f);
      EXPECT_TRUE(w.errors().empty());
    }
  }
}

TEST(Wash, CheckerWantsOneBarAndTheListsItUses) {
  TestWorld w;
  Json s = wash_scene();
  // A copy of the bar, changed in two ways: its listofthings has 9 entries instead of 12, and its
  // listofsoap is erased once it is in the scene.
  Json second = s["objects"][s["objects"].size() - 2];
  second["id"] = "bar2";
  second["components"][0]["listofthings"] = ids("b", 9);
  s["objects"].push_back(second);
  s["objects"].back()["components"][0].erase("listofsoap");
  w.add_scene("Fixture", s.dump());
  const auto problems = engine::check_scene(w.project(), w.engine().registry(), "Fixture");
  // Contains is used because other problems may stand beside the expected one: the shipped sprites
  // are linked only before the last scene, which must have no problems at all.
  EXPECT_THAT(problems, ::testing::Contains(::testing::HasSubstr("barObj.listofthings: needs at least 12 entries, has 9")));
  EXPECT_THAT(problems, ::testing::Contains(::testing::HasSubstr("the wash scene needs exactly one barObj, has 2")));
  EXPECT_THAT(problems, ::testing::Contains(::testing::HasSubstr("holds 2 barObj components")));

  Json none = wash_scene();
  none["objects"].erase(none["objects"].size() - 2);
  w.add_scene("NoBar", none.dump());
  EXPECT_THAT(engine::check_scene(w.project(), w.engine().registry(), "NoBar"),
              ::testing::Contains(::testing::HasSubstr("the wash scene needs exactly one barObj, has 0")));
  w.link_shipped_sprites();
  w.add_scene("Good", wash_scene().dump());
  EXPECT_TRUE(engine::check_scene(w.project(), w.engine().registry(), "Good").empty());
}

}  // namespace
}  // namespace taxi_test
