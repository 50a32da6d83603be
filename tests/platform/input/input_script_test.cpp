// Input scripts: every mistake names the file, the event and the field, and
// integers and points are held to what the game can use.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/input/input_script.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using ::testing::HasSubstr;

// Puts arg into the JSON as raw text, so a case can pass numbers that no int holds, or a fraction.
std::string call_with_arg(const std::string& arg) {
  return R"({"events": [{"time": 0, "call": {"object": "Car", "component": "CarWheelHandler", "action": "Go", "arg": )" +
         arg + "}}]}";
}

TEST(InputScriptFile, EachMistakeNamesTheFileTheEventAndTheField) {
  struct Case {
    std::string json;
    std::string says;
  };
  // The first three integers lie outside 32 bits. Cut down to an int, 4294967296 would turn into 0
  // and 18446744073709551615 into -1, so a silent wrap would look like a valid argument. In the
  // nesting case the first bracket is at column 12 and the outer object is level 1, so column 267
  // holds the 256th bracket, which opens level 257.
  const Case cases[] = {
      {call_with_arg("4294967296"), "press.json: events[0]: call: field 'arg': integer out of range"},
      {call_with_arg("-2147483649"), "press.json: events[0]: call: field 'arg': integer out of range"},
      {call_with_arg("18446744073709551615"), "press.json: events[0]: call: field 'arg': integer out of range"},
      {R"({"events": [{"time": 0, "pointer": "down", "world": [1e300, 0]}]})",
       "press.json: events[0]: field 'world': number out of range"},
      {call_with_arg("1.5"), "press.json: events[0]: call: field 'arg': expected an integer, got a number"},
      {R"({"events": [{"time": 0, "call": {"object": "Car", "component": 7, "action": "Go"}}]})",
       "press.json: events[0]: call: field 'component': expected a string, got an integer"},
      {R"({"events": [{"time": 1e400, "key": "back"}]})", "press.json:1:22: number out of range: 1e400"},
      // An empty name finds nothing: the event would do nothing without a word.
      {R"({"events": [{"time": 0, "pointer": "down", "object": ""}]})",
       "press.json: events[0]: field 'object': needs an object's name, not an empty one"},
      {R"({"events": [{"time": 0, "call": {"object": "", "component": "CarWheelHandler", "action": "Go"}}]})",
       "press.json: events[0]: call: field 'object': needs an object's name, not an empty one"},
      {R"({"events": )" + std::string(300, '['), "press.json:1:267: lists and objects nest deeper than 256 levels"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto file = dir.path() / "press.json";
    std::ofstream(file) << c.json;
    try {
      engine::InputScript::from_file(file);
      // ADD_FAILURE does not throw, so an accepted script is reported and the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const std::runtime_error& e) {
      // The cases name only press.json; this checks that the message carries the full path.
      EXPECT_THAT(e.what(), HasSubstr(file.string())) << c.json;
      EXPECT_THAT(e.what(), HasSubstr(c.says)) << c.json;
    }
  }
}

TEST(InputScriptFile, TheEdgesOfAnIntegerArgumentAreKept) {
  // The lowest int is written as a subtraction because 2147483648 does not fit an int: the plain
  // literal would have a wider type, and the two pairs would no longer share one.
  for (const auto& [text, value] : {std::pair{"2147483647", 2147483647}, std::pair{"-2147483648", -2147483647 - 1}}) {
    const auto script = engine::InputScript::from_text(call_with_arg(text), "press.json");
    // Stops the test before events()[0] is read from an empty list.
    ASSERT_EQ(script.events().size(), 1u);
    EXPECT_EQ(script.events()[0].arg, value) << text;
  }
}

}  // namespace
}  // namespace taxi_test
