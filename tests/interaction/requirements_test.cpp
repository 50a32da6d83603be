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

// Checks the scene data alone: the scene is added to the project but not loaded, so no component
// has to run with broken fields. Objects 'fine' and 'bare' are the counterexamples: 'fine' has the
// collider and a waittime of 2, 'bare' has no components, and neither may show up in the result.
TEST(InteractionRequirements, TheCheckerNamesTheObjectAndTheField) {
  TestWorld w;
  w.add_scene("Fixture", R"({"objects": [
    {"id": "tool", "components": [{"type": "Drag"}]},
    {"id": "slider", "components": [{"type": "DragScript2"}]},
    {"id": "spot", "components": [{"type": "TriggerScript", "listofsort_nor": ["bare"], "machine_txt": "bare",
      "preference_bool": true, "move_next": true, "scene_name": "Nowhere"}]},
    {"id": "hold", "components": [{"type": "BoxCollider"}, {"type": "TriggerScriptExtra", "barflag": true}]},
    {"id": "fine", "components": [{"type": "BoxCollider"}, {"type": "TriggerScriptExtra", "barflag": true, "waittime": 2},
      {"type": "Drag"}, {"type": "DragScript2"}]},
    {"id": "bare"}]})");
  engine::TypeRegistry registry;
  taxi::register_game_types(registry);
  register_probe(registry);
  const auto problems = engine::check_scene(w.project(), registry, "Fixture");
  // ElementsAre fixes both the number and the order of the reports: objects in scene order, then
  // the problems within each object. 'spot' alone yields five, so one bad field does not hide the
  // next. A new check that fires on this scene needs its entry at the matching place.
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

// The null check on instance has to come before the first Instance() call, because that call
// creates the record.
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
  EXPECT_EQ(GameManager::Instance().is_old_position, (engine::Vec3{1, 2, 3}));

  // Each value set here differs from its start value, for example audiovalue 2 against 7, so a
  // reset that skips one of them fails below.
  TriggerScript::val = 12;
  TriggerScript::audiovalue = 2;
  TriggerScriptExtra::barflaghandle = true;
  barObjValues::waittime = 3.0f;  // the wash bar's, which the targets write
  barObjValues::count = 0.5f;
  barObjValues::barflag = true;
  engine::TypeRegistry registry;
  taxi::register_game_types(registry);
  // The registry is new and has only had the game types registered, so the reset has to work
  // without any state from the world's own engine. The reference taken above is not used after
  // this point, since instance is null again.
  registry.reset_shared_state();  // a new run
  EXPECT_EQ(TriggerScript::val, 0);
  EXPECT_EQ(TriggerScript::audiovalue, 7);
  EXPECT_FALSE(TriggerScriptExtra::barflaghandle);
  EXPECT_EQ(GameManager::instance, nullptr);
  EXPECT_EQ(barObjValues::waittime, 0.0f);
  EXPECT_EQ(barObjValues::count, 0.0f);
  EXPECT_FALSE(barObjValues::barflag);
}

}  // namespace
}  // namespace taxi_test
