// Scene data, animation events and input scripts read their values through
// one reader: the same mistake gives the same words wherever it is written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/input_script.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using ::testing::HasSubstr;

// Feeds broken action calls through two scene loads, once as an entry of a component's calls and
// once as an animation event, and expects the same wording after a prefix that names the place.
// The builders wrap the call text in otherwise valid JSON, so the single problem reported comes
// from the call itself. Two integer mistakes then go through InputScript::from_text, which reports
// by throwing instead of returning a list of problems.
std::string in_button(const std::string& call) {
  return R"({"objects": [{"id": "a", "components": [{"type": "Probe", "calls": [)" + call + "]}]}]}";
}

// Takes the fields without braces, because the event's time sits in the same JSON object as the
// call.
std::string in_animation(const std::string& call_fields) {
  return R"({"objects": [{"id": "a", "components": [{"type": "Probe"}, {"type": "AnimController", "states":
    {"s": {"events": [{"time": 0.1, )" + call_fields + "}]}}}]}]}";
}

// The argument is pasted in as raw JSON, so a number can be written that no int could hold.
std::string in_script(const std::string& arg) {
  return R"({"events": [{"time": 0, "call": {"object": "a", "component": "Probe", "action": "count_to", "arg": )" + arg +
         "}}]}";
}

TEST(OneReader, TheSameMistakeReadsTheSameEverywhere) {
  struct Case {
    std::string fields;  // of an action call
    std::string says;
  };
  // Each row holds a single mistake, since the loop asserts exactly one problem per load.
  // 4294967296 is 2 to the power 32: cut down to 32 bits it would read as 0, so the row shows that
  // the range is checked before narrowing.
  const Case cases[] = {
      {R"("component": "Probe", "action": "count_to", "arg": 4294967296)", "field 'arg': integer out of range"},
      {R"("component": "Probe", "action": "count_to", "arg": 1.5)", "field 'arg': expected an integer, got a number"},
      {R"("component": "Nope", "action": "go")", "unknown component type 'Nope'"},
      {R"("component": "Probe", "action": "fly")", "Probe has no action 'fly'"},
      {R"("component": "Probe", "action": "ping", "arg": 1)", "Probe.ping takes no argument"},
      {R"("component": "Probe", "action": "ping", "object": "ghost")", "unknown object id 'ghost'"},
      {R"("component": "Probe", "action": "ping", "object": "a", "find": "A")", "give 'object' or 'find', not both"},
      {R"("component": "Probe", "action": "ping", "find": 3)", "field 'find': expected a string, got an integer"},
      {R"("component": "Probe", "action": "ping", "colour": 3)", "unknown field 'colour'"},
      {R"("action": "ping")", "needs 'component' and 'action'"},
  };
  for (const auto& c : cases) {
    TestWorld w;
    const auto button = w.load_with_problems(in_button("{" + c.fields + "}"));
    // Stops the test here on a wrong count, so that button[0] is not read from an empty list.
    ASSERT_EQ(button.size(), 1u) << c.fields;
    EXPECT_THAT(button[0], HasSubstr("object 'a': Probe.calls: entry 0: " + c.says));
    const auto event = w.load_with_problems(in_animation(c.fields));
    ASSERT_EQ(event.size(), 1u) << c.fields;
    EXPECT_THAT(event[0], HasSubstr("object 'a': AnimController.states: state 's'.events[0]: " + c.says));
  }
  // An input script's call is read by the same integer reader.
  for (const auto& [arg, says] : {std::pair{"4294967296", "field 'arg': integer out of range"},
                                  std::pair{"1.5", "field 'arg': expected an integer, got a number"}}) {
    try {
      // Must throw; reaching the next line means the bad argument was accepted.
      engine::InputScript::from_text(in_script(arg), "press.json");
      ADD_FAILURE() << arg;
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), HasSubstr(std::string("press.json: events[0]: call: ") + says));
    }
  }
}

}  // namespace
}  // namespace taxi_test
