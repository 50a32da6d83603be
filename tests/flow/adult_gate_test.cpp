// The adult gate in scene data: the back key with the check up closes the
// check and reaches no other handler, wherever the check sits among the
// scene's objects; and the scene check refuses a button that calls a link or
// the consent directly.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_types.h"
#include "flow/adult_check.h"
#include "flow/adult_gate.h"
#include "interaction/trigger_script.h"
#include "platform/input/input_queue.h"
#include "platform/object/scene_checker.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// A check panel with its question and one key, and a control that asks it.
constexpr const char* kCheck = R"(
  {"id": "panel", "name": "GatePanel", "active": false, "components": [{"type": "AdultCheck", "question": "question"}],
   "children": [{"id": "question", "components": [{"type": "UiText"}]}]},
  {"id": "ask", "components": [{"type": "AdultGate", "check": "panel",
    "on_solved": [{"component": "AdultGate", "action": "ask_fun"}]}]})";

// Tests the adult gate in two ways: in a running TestWorld, by pressing the back key while the
// check is up, and on scene data alone, by reading the problems check_scene returns. This helper
// puts the shared check objects and one back key handler into a scene, in either order, beside a
// hidden exit panel that some handlers open. The order is a parameter because a handler listed
// before the check must be kept from the key just as one listed after it.
std::string scene_with(const std::string& handler, bool check_first) {
  // kCheck is two JSON objects without enclosing brackets, so it can be spliced into a list; the
  // comma between it and the handler is needed in both orders.
  const std::string objects = check_first ? std::string(kCheck) + ",\n" + handler : handler + ",\n" + kCheck;
  return R"({"objects": [{"id": "exit", "name": "ExitPanel", "active": false},)" + objects + "]}";
}

TEST(AdultGateBackKey, ClosesTheCheckAndNoOtherHandlerHearsIt) {
  struct Handler {
    const char* name;
    const char* object;
    // What the back key did to the scene, if anything.
    bool (*heard)(TestWorld&);
  };
  // Each heard function looks for the handler's own visible effect: the exit panel becoming
  // active, or the scene changing to Map.
  const Handler handlers[] = {
      {"MainMenu", R"({"id": "menu", "components": [{"type": "MainMenu", "ExistPanel": "exit"}]})",
       [](TestWorld& w) { return w.object("exit").is_active_self(); }},
      {"HomeScene", R"({"id": "home", "components": [{"type": "HomeScene", "ExistPanel": "exit"}]})",
       [](TestWorld& w) { return w.object("exit").is_active_self(); }},
      {"BackKey", R"({"id": "back", "components": [{"type": "BackKey", "scene_name": "Map"}]})",
       [](TestWorld& w) { return w.engine().scene_name() == "Map"; }},
  };
  for (const Handler& h : handlers) {
    for (const bool check_first : {true, false}) {
      SCOPED_TRACE(std::string(h.name) + (check_first ? ", check first" : ", check last"));
      TestWorld w;
      // The BackKey handler needs a Map scene to go to; for the other two it is merely present.
      w.add_scene("Map", R"({"objects": []})");
      w.load(scene_with(h.object, check_first), "Menu");
      w.frames(1);
      w.engine().call_action(w.component<AdultGate>("ask"), "ask_fun");
      // The panel starts inactive, so without this check a gate that never opened it would still
      // pass the "closes the check" expectation below.
      ASSERT_TRUE(w.object("panel").is_active_self());
      // A marker in a static that outlives each world: the first back press must leave the 7
      // untouched.
      TriggerScript::val = 7;
      w.engine().service<engine::InputQueue>()->press_back();
      w.frames(1);
      EXPECT_FALSE(w.object("panel").is_active_self()) << "the back key closes the check";
      EXPECT_FALSE(h.heard(w)) << "and goes no further";
      EXPECT_EQ(TriggerScript::val, 7);
      // The second press shows that the handler works at all. Without it, one that never hears the
      // key would pass the test above.
      w.engine().service<engine::InputQueue>()->press_back();
      w.frames(1);
      EXPECT_TRUE(h.heard(w)) << "the next back key is the scene's again";
      // The streamed text is evaluated only when the expectation fails, so front() is not called
      // on an empty list.
      EXPECT_TRUE(w.errors().empty()) << w.errors().front();
    }
  }
}

// The problems the checker finds in a scene whose button makes `calls`.
std::vector<std::string> check_button(const std::string& list, const std::string& calls) {
  TestWorld w;
  // The scene holds each object the calls name (menu, consent and ask), so a reported problem
  // comes from the call itself and not from a missing target. The list name becomes a key of the
  // button, as in "on_click": [...].
  w.add_scene("Menu", R"({"objects": [
    {"id": "exit", "active": false},
    {"id": "menu", "components": [{"type": "MainMenu", "ExistPanel": "exit"}, {"type": "HomeScene", "ExistPanel": "exit"}]},
    {"id": "consent", "components": [{"type": "PolicyControl"}]},)" +
                             std::string(kCheck) + R"(,
    {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "rate", "components": [{"type": "UiRect", "size": [120, 120]},
        {"type": "UiButton", ")" + list + R"(": )" + calls + R"(}]}]}]})");
  return engine::check_scene(w.project(), taxi::game_registry(), "Menu");
}

TEST(AdultGateSceneCheck, RefusesAButtonThatOpensALinkOrConsentsDirectly) {
  struct Case {
    const char* list;
    const char* call;
    const char* problem;  // empty: the scene is sound
  };
  // The last two cases mark the limits of the rule: asking the gate is allowed, and so is
  // MainMenu.ExitApplication, so the component as a whole is not refused.
  const Case cases[] = {
      {"on_click", R"({"component": "MainMenu", "action": "RateUsLink", "object": "menu"})", "MainMenu.RateUsLink"},
      {"on_click", R"({"component": "MainMenu", "action": "MoreGames", "object": "menu"})", "MainMenu.MoreGames"},
      {"on_press", R"({"component": "HomeScene", "action": "PrivacyPolicyLink", "object": "menu"})",
       "HomeScene.PrivacyPolicyLink"},
      {"on_release", R"({"component": "PolicyControl", "action": "btn_accept", "object": "consent"})",
       "PolicyControl.btn_accept"},
      {"on_click", R"({"component": "PolicyControl", "action": "PrivacyPolicyLink", "object": "consent"})",
       "PolicyControl.PrivacyPolicyLink"},
      {"on_click", R"({"component": "AdultGate", "action": "ask_fun", "object": "ask"})", ""},
      {"on_click", R"({"component": "MainMenu", "action": "ExitApplication", "object": "menu"})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    const auto problems = check_button(c.list, std::string("[") + c.call + "]");
    // The first case gives "object 'rate': UiButton.on_click: calls MainMenu.RateUsLink directly".
    // For a sound scene the text is built but not used.
    const std::string expected = std::string("object 'rate': UiButton.") + c.list + ": calls " + c.problem + " directly";
    if (*c.problem == '\0') {
      EXPECT_TRUE(problems.empty()) << problems.front();
      continue;
    }
    // Stops the test before problems[0] is read from an empty list. Exactly one problem also means
    // the surrounding scene adds none.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Menu.json: " + expected), std::string::npos) << problems[0];
  }
}

TEST(AdultGateSceneCheck, AGateNeedsItsCheckAndSomethingToDo) {
  TestWorld w;
  w.add_scene("Menu", R"({"objects": [{"id": "ask", "components": [{"type": "AdultGate"}]}]})");
  const auto problems = engine::check_scene(w.project(), taxi::game_registry(), "Menu");
  // Searches the whole list, so neither the order of the two problems nor any further ones matter.
  auto has = [&](const std::string& s) {
    return std::any_of(problems.begin(), problems.end(), [&](const auto& p) { return p.find(s) != std::string::npos; });
  };
  EXPECT_TRUE(has("object 'ask': AdultGate.check: must be set"));
  EXPECT_TRUE(has("object 'ask': AdultGate.on_solved: is empty"));
}

}  // namespace
}  // namespace taxi_test
