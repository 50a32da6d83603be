// What the flow components and EventFun require of scene data: the checker
// names the scene, the object and the field of each broken promise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/scene_checker.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

struct Case {
  // Spliced in as the last entry of the scene's objects array, so it must be a complete JSON
  // object without a trailing comma. The ids a, bar, btn, fx, w and poly are already taken by the
  // fixed objects.
  const char* objects;
  const char* problem;  // the end of the one problem expected
};

// Each case breaks a single promise and keeps the others, so that one problem is the whole result.
// Some cases lean on the fixed objects of the loop: btn calls btn_fun with 3, and the
// GameSelection case lists btn but gives listofpos and listofrotz one entry each, hence the two
// (1) in its message.
TEST(FlowSceneRequirements, BrokenSceneDataIsNamedByObjectAndField) {
  const Case cases[] = {
      {R"({"id": "p", "components": [{"type": "PolicyControl", "listofobj": ["a", "a"]}]})",
       "object 'p': PolicyControl.listofobj: must be empty or hold at least 3 entries, has 2"},
      {R"({"id": "s", "components": [{"type": "SOUNDBTN", "soundOnBtn": "a"}]})",
       "object 's': SOUNDBTN.soundOffBtn: must be set"},
      {R"({"id": "m", "components": [{"type": "MainMenu", "ExistPanel": "a", "btnbarObj": "bar"}]})",
       "object 'm': MainMenu.btnbarObj: the AnimController of 'bar' has no state 'btnanime1'"},
      {R"({"id": "h", "components": [{"type": "HomeScene"}]})", "object 'h': HomeScene.ExistPanel: must be set"},
      {R"({"id": "sp", "components": [{"type": "splash", "name": "Menu", "videoflag": true}]})",
       "object 'sp': splash.videooff: must be set when videoflag is true"},
      {R"({"id": "sp", "components": [{"type": "splash", "name": "Nowhere"}]})",
       "object 'sp': splash.name: 'Nowhere' is not a scene of the project"},
      {R"({"id": "n", "components": [{"type": "nxtbtn", "scene_name": "Nowhere"}]})",
       "object 'n': nxtbtn.scene_name: 'Nowhere' is not a scene of the project"},
      {R"({"id": "c", "components": [{"type": "CoinBar", "claimbtn": "btn"}]})", "object 'c': CoinBar.bartxt: must be set"},
      {R"({"id": "g", "components": [{"type": "GameSelection", "listofbtn": ["btn"], "listofpos": [[0, 0]],
           "listofrotz": [0], "listofthings": ["a", "a", "fx"]}]})",
       "object 'g': GameSelection.listofpos: button 'btn' passes choice 3, which needs an entry in both listofpos (1) "
       "and listofrotz (1)"},
      {R"({"id": "e", "components": [{"type": "EventFun", "listofthings": ["w", "w", "poly"]}]})",
       "object 'e': EventFun.listofthings: must be empty or hold at least 4 entries, has 3"},
      {R"({"id": "e", "components": [{"type": "EventFun", "listofcar": ["a"]}]})",
       "object 'e': EventFun.listofcar: entry 0 ('a') needs a CarWheelHandler"},
      {R"({"id": "e", "components": [{"type": "EventFun", "nxtSceneName": "Nowhere"}]})",
       "object 'e': EventFun.nxtSceneName: 'Nowhere' is not a scene of the project"},
      {R"({"id": "b", "components": [{"type": "UiButton", "on_click": [{"find": "Door", "component": "nxtbtn",
           "action": "nxt_btn"}]}]})",
       "object 'b': UiButton.object: a button needs a UiRect on its own object to be pressed"},
      {R"({"id": "b", "components": [{"type": "UiRect"}, {"type": "UiButton"}]})",
       "object 'b': UiButton.on_click: the button calls nothing (no on_click, on_press or on_release): pressing it "
       "does nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    // A new world for each case keeps one broken scene from reaching the next.
    TestWorld w;
    w.add_scene("Menu", R"({"objects": []})");
    // GameSelection loads RacingScene and CoinBar loads Scene3 from their code. Without these two
    // scenes their cases would get a second problem and fail the count below.
    w.add_scene("RacingScene", R"({"objects": []})");
    w.add_scene("Scene3", R"({"objects": []})");
    // The fixed objects must raise no problem of their own, as each case allows just one in total.
    // They are also shaped for the cases: bar has the state btnanime but not btnanime1, and a has
    // no components, so it lacks a CarWheelHandler.
    w.add_scene("Broken", std::string(R"({"objects": [
      {"id": "a"},
      {"id": "bar", "components": [{"type": "AnimController", "states": {"btnanime": {"length": 1}}}]},
      {"id": "btn", "components": [{"type": "UiRect"}, {"type": "UiButton", "on_click": [
        {"find": "Map", "component": "GameSelection", "action": "btn_fun", "arg": 3}]}]},
      {"id": "fx", "components": [{"type": "ParticleEmitter"}]},
      {"id": "w", "components": [{"type": "PhysicsCircle"}]},
      {"id": "poly", "components": [{"type": "PhysicsPolygon"}]},
      )") + c.objects + "]}");
    // The scene is checked as data and never loaded into the engine, which only lends its registry
    // of component types.
    const auto problems = engine::check_scene(w.project(), w.engine().registry(), "Broken");
    // ASSERT stops the case here, because problems[0] below needs an entry. The message guards
    // against an empty list for the same reason.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
    // Only the end is compared, which leaves the text before the object free; the next line asks
    // that the scene's file be named in it.
    EXPECT_TRUE(problems[0].ends_with(c.problem)) << problems[0];
    EXPECT_NE(problems[0].find("Broken.json"), std::string::npos) << problems[0];
  }
}

// The scenes a component loads, held in its fields or in its code, must be
// scenes of the project; a finale's scene only when the target has one.
TEST(FlowSceneRequirements, ScenesThatComponentsLoadAreScenesOfTheProject) {
  const struct {
    // One component, not a whole object: the loop puts it on object 'o' behind a BoxCollider.
    const char* component;
    const char* problem;  // empty: no problem about a scene
  } cases[] = {
      {R"({"type": "LoadingManager"})", "LoadingManager.PlayMenu: loads 'Garage', which is not a scene of the project"},
      {R"({"type": "CoinBar"})", "CoinBar.claimbtn_fun: loads 'Scene3', which is not a scene of the project"},
      {R"({"type": "GameSelection"})", "GameSelection.btn_fun: loads 'RacingScene', which is not a scene of the project"},
      {R"({"type": "BackKey", "scene_name": "Nowhere"})", "BackKey.scene_name: 'Nowhere' is not a scene of the project"},
      {R"({"type": "EventFun", "scene_name": "Nowhere"})", "EventFun.scene_name: 'Nowhere' is not a scene of the project"},
      {R"({"type": "EventFun"})", ""},
      {R"({"type": "TriggerScript", "move_next": true, "scene_name": "Nowhere"})",
       "TriggerScript.scene_name: 'Nowhere' is not a scene of the project"},
      {R"({"type": "TriggerScript", "scene_name": "Nowhere"})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    TestWorld w;
    // No scene is added beside this one, so the scenes named in code are missing as well: a plain
    // CoinBar is reported for 'Scene3'.
    w.add_scene("Broken", std::string(R"({"objects": [{"id": "o", "components": [{"type": "BoxCollider"}, )") +
                              c.component + "]}]}");
    std::vector<std::string> about_scenes;
    for (const std::string& p : engine::check_scene(w.project(), w.engine().registry(), "Broken")) {
      // The components here leave out required fields, so other problems are expected, such as
      // CoinBar.bartxt not being set. Only those about scenes count.
      if (p.find("scene of the project") != std::string::npos) about_scenes.push_back(p);
    }
    // An empty text marks data that must be accepted: a TriggerScript may name an unknown scene as
    // long as move_next is not set.
    if (*c.problem == '\0') {
      EXPECT_EQ(about_scenes, std::vector<std::string>{});
    } else {
      ASSERT_EQ(about_scenes.size(), 1u);
      EXPECT_TRUE(about_scenes[0].ends_with(std::string("object 'o': ") + c.problem)) << about_scenes[0];
    }
  }
}

// The counterpart to the broken cases: bar has both states, both sound objects are set and nxtbtn
// names the scene it stands in, so the checker must return nothing at all.
TEST(FlowSceneRequirements, SoundDataPassesTheChecker) {
  TestWorld w;
  w.add_scene("Menu", R"({"objects": [
    {"id": "exit", "active": false}, {"id": "on"}, {"id": "off"},
    {"id": "bar", "components": [{"type": "AnimController", "states": {"btnanime": {"length": 1}, "btnanime1": {"length": 1}}}]},
    {"id": "menu", "components": [{"type": "MainMenu", "ExistPanel": "exit", "btnbarObj": "bar"},
                                  {"type": "SOUNDBTN", "soundOnBtn": "on", "soundOffBtn": "off"},
                                  {"type": "nxtbtn", "scene_name": "Menu"}]}]})");
  EXPECT_EQ(engine::check_scene(w.project(), w.engine().registry(), "Menu"), std::vector<std::string>{});
}

}  // namespace
}  // namespace taxi_test
