// What the interaction components require of scene data, as the checker
// reports it, and the shared values of a new run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/game_types.h"
#include "interaction/game_manager.h"
#include "interaction/trigger_script.h"
#include "interaction/trigger_script_extra.h"
#include "platform/object/scene_checker.h"
#include "shared/run_values.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The scene is one of deliberate mistakes beside sound objects. The contact names on 'spot',
// 'hold' and 'fine' all match (each parent_name is the object's own name, and "Tool" exists), so
// only the requirement meant to fail is reported. 'fine' is the counterpart of 'tool', 'slider'
// and 'hold': the same component types, but with a BoxCollider and a waittime of 2.
TEST(InteractionRequirements, TheCheckerNamesTheObjectAndTheField) {
  TestWorld w;
  w.add_scene("Fixture", R"({"objects": [
    {"id": "tool", "name": "Tool", "components": [{"type": "Drag"}]},
    {"id": "slider", "components": [{"type": "DragScript2"}]},
    {"id": "spot", "name": "Spot", "components": [{"type": "TriggerScript", "listofsort_nor": ["bare"], "machine_txt": "bare",
      "preference_bool": true, "move_next": true, "scene_name": "Nowhere", "parent_name": "Spot", "child_name": "Tool"}]},
    {"id": "hold", "name": "Hold", "components": [{"type": "BoxCollider"},
      {"type": "TriggerScriptExtra", "barflag": true, "parent_name": "Hold", "child_name": "Tool"}]},
    {"id": "fine", "name": "Fine", "components": [{"type": "BoxCollider"},
      {"type": "TriggerScriptExtra", "barflag": true, "waittime": 2, "parent_name": "Fine", "child_name": "Tool"},
      {"type": "Drag"}, {"type": "DragScript2"}]},
    {"id": "bare"}]})");
  engine::TypeRegistry registry;
  taxi::register_game_types(registry);
  register_probe(registry);
  const auto problems = engine::check_scene(w.project(), registry, "Fixture");
  // ElementsAre fixes both the number and the order of the problems: objects as the scene lists
  // them, and on 'spot' the collider first, then the fields. Silence about 'fine' and 'bare' is
  // therefore tested too, and a new rule that this scene breaks needs its own entry here.
  // HasSubstr leaves the rest of each message free.
  EXPECT_THAT(problems,
              ElementsAre(HasSubstr("object 'tool': Drag.object: a dragged tool needs a BoxCollider on its own object"),
                          HasSubstr("object 'slider': DragScript2.object: a dragged tool needs a BoxCollider"),
                          HasSubstr("object 'spot': TriggerScript.object: a target needs a BoxCollider"),
                          HasSubstr("object 'spot': TriggerScript.listofsort_nor: entry 0 ('bare') needs a SpriteRenderer"),
                          HasSubstr("object 'spot': TriggerScript.machine_txt: 'bare' needs a UiText"),
                          HasSubstr("object 'spot': TriggerScript.preference_name: must be set when preference_bool is"),
                          HasSubstr("object 'spot': TriggerScript.scene_name: 'Nowhere' is not a scene of the project"),
                          HasSubstr("object 'hold': TriggerScriptExtra.waittime: a target that drives the wash bar "
                                    "needs a waittime above 0")));
}

// A target whose contact rule no object of its scene meets (its own name
// deleted, the tool's renamed) leaves its step undone: the scene could never
// be finished, and the checker says so.
TEST(InteractionRequirements, AContactRuleNoObjectMeetsIsNamed) {
  struct Case {
    // JSON of one whole component, pasted into the scene behind the BoxCollider and its comma, so
    // it can't be empty.
    std::string target;
    std::string says;  // empty: sound
  };
  // Without a triggermode both sides are matched by name; "ptt" matches the target by name and the
  // tool by tag; "ttt" matches both by tag. So under "ptt" the child "tools" finds the sponge by
  // its tag, while "Sponge", only its name, finds nothing. The child "Spot" fails because the
  // target itself does not count as the other object.
  const Case cases[] = {
      {R"({"type": "TriggerScript", "parent_name": "Spot", "child_name": "Sponge"})", ""},
      {R"({"type": "TriggerScript", "parent_name": "Dirt1", "child_name": "Sponge"})",
       "TriggerScript.parent_name: 'Dirt1' is not the name of the target's own object ('Spot')"},
      {R"({"type": "TriggerScript", "parent_name": "Spot", "child_name": "Shower"})",
       "TriggerScript.child_name: no other object of the scene has the name 'Shower'"},
      {R"({"type": "TriggerScript", "triggermode": "ptt", "parent_name": "Spot", "child_name": "tools"})", ""},
      {R"({"type": "TriggerScript", "triggermode": "ptt", "parent_name": "Spot", "child_name": "Sponge"})",
       "TriggerScript.child_name: no other object of the scene has the tag 'Sponge'"},
      {R"({"type": "TriggerScript", "triggermode": "ttt", "parent_name": "Spot", "child_name": "tools"})",
       "TriggerScript.parent_name: 'Spot' is not the tag of the target's own object ('spots')"},
      {R"({"type": "TriggerScriptExtra", "parent_name": "Spot", "child_name": "Spot"})",
       "TriggerScriptExtra.child_name: no other object of the scene has the name 'Spot'"},
      {R"({"type": "CarTriggerScene", "parent_name": "Stop", "child_name": "Sponge"})",
       "CarTriggerScene.parent_name: 'Stop' is not the name of the target's own object ('Spot')"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    TestWorld w;
    // The BoxCollider keeps the collider requirement quiet, so that only the contact rule can be
    // reported. The closing text ends the component list, the spot, the object list and the scene.
    w.add_scene("Fixture", R"({"objects": [
      {"id": "sponge", "name": "Sponge", "tag": "tools"},
      {"id": "spot", "name": "Spot", "tag": "spots", "components": [{"type": "BoxCollider"}, )" + c.target + "]}]}");
    engine::TypeRegistry registry;
    taxi::register_game_types(registry);
    const auto problems = engine::check_scene(w.project(), registry, "Fixture");
    // A sound case needs its own branch: the other matcher demands exactly one problem, even with
    // nothing to say.
    if (c.says.empty()) {
      EXPECT_THAT(problems, ElementsAre());
    } else {
      // Each faulty case breaks one side of its rule and meets the other, hence a single problem.
      EXPECT_THAT(problems, ElementsAre(HasSubstr("object 'spot': " + c.says)));
    }
  }
}

// These values are statics that outlive a world, so the first checks hold only if whatever ran
// earlier in the process left or put back the start values.
TEST(InteractionSharedValues, StartValuesOfARunAndTheDragOriginRecord) {
  TestWorld w;
  w.add_scene("Other", R"({"objects": []})");
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_EQ(TriggerScript::audiovalue, 7);
  EXPECT_FALSE(TriggerScriptExtra::barflaghandle);
  EXPECT_EQ(GameManager::instance, nullptr);  // made on first use only

  GameManager& record = GameManager::Instance();
  record.is_old_position = {1, 2, 3};
  EXPECT_EQ(&GameManager::Instance(), &record);
  w.engine().load_scene_now("Other");  // scene loads leave it alone
  // Read through Instance() again, not through the reference, so that a record made anew by the
  // load would show.
  EXPECT_EQ(GameManager::Instance().is_old_position, (engine::Vec3{1, 2, 3}));

  // Every value is moved off its start, 12 against 0 or 2 against 7, or the checks after the reset
  // would pass without one.
  TriggerScript::val = 12;
  TriggerScript::audiovalue = 2;
  TriggerScriptExtra::barflaghandle = true;
  barObjValues::waittime = 3.0f;  // the wash bar's, which the targets write
  barObjValues::count = 0.5f;
  barObjValues::barflag = true;
  engine::TypeRegistry registry;
  taxi::register_game_types(registry);
  registry.reset_shared_state();  // a new run
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_EQ(TriggerScript::audiovalue, 7);
  EXPECT_FALSE(TriggerScriptExtra::barflaghandle);
  // The pointer is read directly, because Instance() would make a new record and hide whether the
  // reset dropped the old one.
  EXPECT_EQ(GameManager::instance, nullptr);
  EXPECT_EQ(barObjValues::waittime, 0.0f);
  EXPECT_EQ(barObjValues::count, 0.0f);
  EXPECT_FALSE(barObjValues::barflag);
}

}  // namespace
}  // namespace taxi_test
