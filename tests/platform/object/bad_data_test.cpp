// Scene and prefab data that once aborted the game or slipped through: each
// is reported, naming the file that holds the mistake, the object and the
// field, and the game goes on with its next frame.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/object/json_errors.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Two copies of "]}" give "]}]}", and n = 0 gives an empty string. A negative n must not be
// passed: the cast would turn it into a huge size for reserve.
std::string repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// An object holding the next, `depth` objects deep: c0, c1, ...
std::string children_chain(int depth) {
  // Each object opens a brace and a list, so it adds two levels to the two of the scene itself. A
  // depth of 100 makes 202 levels, within the limit of 256; a depth of 10000 goes far past it.
  std::string open;
  for (int i = 0; i < depth; ++i) open += R"({"id": "c)" + std::to_string(i) + R"(", "children": [)";
  return R"({"objects": [)" + open + repeat("]}", depth) + "]}";
}

// The objects lie side by side in the list and each names the one before it as parent, so the JSON
// stays shallow while the object tree grows deep. This tests the limit on objects apart from the
// limit on JSON nesting. The first object is written whatever the length.
std::string flat_parent_chain(int length) {
  std::string objects = R"({"id": "o0"})";
  for (int i = 1; i < length; ++i) {
    objects += R"(, {"id": "o)" + std::to_string(i) + R"(", "parent": "o)" + std::to_string(i - 1) + R"("})";
  }
  return R"({"objects": [)" + objects + "]}";
}

// The text before field_json is 58 characters on one line, and the expected columns count on it:
// in "amount": 1e400 the number starts at column 69. Changing this wrapper shifts those columns.
std::string probe_with(const std::string& field_json) {
  return R"({"objects": [{"id": "a", "components": [{"type": "Probe", )" + field_json + "}]}]}";
}

TEST(BadSceneData, IsReportedWithFileAndFieldAndTheGameGoesOn) {
  struct Case {
    std::string what;
    std::string scene;
    std::string says;
  };
  // The column for the nested lists follows from the text: five levels are open when the first
  // bracket comes at column 69, so the 252nd bracket, at column 320, is level 257. In the parent
  // rings the object blamed is the last one, since the earlier links are still fine when they are
  // made.
  const Case cases[] = {
      {"a number beyond a double", probe_with(R"("amount": 1e400)"), "Fixture.json:1:69: number out of range: 1e400"},
      {"a negative one in a position", R"({"objects": [{"id": "a", "position": [-1e400, 0]}]})",
       "Fixture.json:1:39: number out of range: -1e400"},
      {"a children chain 10,000 deep", children_chain(10000), "lists and objects nest deeper than 256 levels"},
      {"150,000 nested lists in a field", probe_with(R"("points": )" + repeat("[", 150000) + repeat("]", 150000)),
       "Fixture.json:1:320: lists and objects nest deeper than 256 levels"},
      {"two objects each the other's parent", R"({"objects": [{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}]})",
       "object 'b': field 'parent': 'a' is already inside 'b' (the parents form a cycle)"},
      {"three objects in a ring",
       R"({"objects": [{"id": "a", "parent": "c"}, {"id": "b", "parent": "a"}, {"id": "c", "parent": "b"}]})",
       "object 'c': field 'parent': 'b' is already inside 'c' (the parents form a cycle)"},
      {"a parent chain 300 long", flat_parent_chain(300), "object 'o256': field 'parent': objects would nest deeper than 256"},
      {"a scale of -2147483648", R"({"objects": [{"id": "a", "scale": [-2147483648, 1]}]})",
       "object 'a': field 'scale': each part must be from -1000 to 1000"},
      {"a scale too large in z", R"({"objects": [{"id": "a", "scale": [1, 1, 1001]}]})",
       "object 'a': field 'scale': each part must be from -1000 to 1000, got 1001"},
      // A view of nothing or of kilometres shows no scene and takes no press where it should.
      {"a camera of size 0", R"({"objects": [{"id": "a", "components": [{"type": "Camera", "size": 0}]}]})",
       "object 'a': Camera.size: must be from 0.1 to 1000, got 0"},
      {"a camera of size -3e38", R"({"objects": [{"id": "a", "components": [{"type": "Camera", "size": -3e38}]}]})",
       "object 'a': Camera.size: must be from 0.1 to 1000, got -3e+38"},
  };
  for (const auto& c : cases) {
    TestWorld w;
    // A good scene goes in first, so the bad data reaches a world that already has something
    // loaded.
    w.load(R"({"objects": [{"id": "keep", "name": "Keeper"}]})", "Before");
    const auto problems = w.load_with_problems(c.scene);
    // One mistake must give one report, without further complaints in its wake. An ASSERT, because
    // problems[0] is read next.
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_THAT(problems[0], HasSubstr("scenes/Fixture.json")) << c.what;
    EXPECT_THAT(problems[0], HasSubstr(c.says)) << c.what;
    w.frames(2);  // the game goes on
  }
}

TEST(BadSceneData, DataThatIsOnlyNearTheLimitsLoads) {
  TestWorld w;
  // Brackets in text are no nesting; a chain of 100 children, a scale of 1000.
  w.load(R"({"objects": [{"id": "a", "scale": [-1000, 1000], "components": [{"type": "Probe", "label": ")" +
         repeat("[{", 1000) + R"("}]}]})");
  // The label holds 2000 brackets, far more than 256 levels if they were counted; inside a string
  // they must not be, and the text must arrive whole.
  EXPECT_EQ(w.component<Probe>("a").label, repeat("[{", 1000));
  w.load(children_chain(100));
  int depth = 0;
  // Follows the first child down from c0 and counts the objects, so a chain cut short while
  // loading would show as a smaller number.
  for (const engine::SceneObject* o = &w.object("c0"); o; o = o->children().empty() ? nullptr : o->children()[0]) ++depth;
  EXPECT_EQ(depth, 100);
  // Objects o0 to o255 reach the limit exactly; the case above is refused at o256, one further.
  w.load(flat_parent_chain(256));
}

TEST(JsonReader, RefusesNestingPastTheLimitBeforeParsing) {
  const std::string at_limit = repeat("[", engine::kMaxJsonDepth) + repeat("]", engine::kMaxJsonDepth);
  EXPECT_TRUE(engine::parse_json_text(at_limit, "deep.json").is_array());
  try {
    engine::parse_json_text("\n" + repeat("[", engine::kMaxJsonDepth + 1), "deep.json");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    // The numbers are written out: column 257 is the first bracket past the limit of 256. Changing
    // kMaxJsonDepth means changing this text too.
    EXPECT_STREQ(e.what(), "deep.json:2:257: lists and objects nest deeper than 256 levels");
  }
}

// A prefab whose components are no list of kinds, overridden by the scene.
TEST(BadPrefabData, NamesThePrefabFileAndTheInstanceAndNeverAborts) {
  struct Case {
    std::string what;
    std::string prefab;
    std::string overrides;
    std::string says;  // in prefabs/odd.json unless it begins with "scene:"
  };
  // An override for the prefab's Probe. In the first four cases the prefab has no well-formed
  // Probe entry for it to land on, so merging it has to cope with text, an object or a number
  // where a component should be.
  const std::string number_two = R"({"odd": {"Probe": {"number": 2}}})";
  // The prefab is 'odd' and its instance 'o', so a message shows which of the two it names. In the
  // last two cases the prefab is sound and the mistake lies in the overrides, so the scene file is
  // blamed and the inner object appears as 'o/hand'.
  const Case cases[] = {
      {"components as text", R"({"id": "odd", "components": "Probe"})", number_two,
       "object 'odd': field 'components': expected a list, got a string"},
      {"components as an object", R"({"id": "odd", "components": {"type": "Probe"}})", number_two,
       "object 'odd': field 'components': expected a list, got an object"},
      {"an entry that is no object", R"({"id": "odd", "components": ["Probe"]})", number_two,
       "object 'odd': components[0]: field 'type' is missing or not a string"},
      {"a type that is no text", R"({"id": "odd", "components": [{"type": 5}]})", number_two,
       "object 'odd': components[0]: field 'type' is missing or not a string"},
      {"a field of the wrong kind", R"({"id": "odd", "components": [{"type": "Probe", "label": 3}]})", number_two,
       "object 'odd': Probe.label: expected a string, got an integer"},
      {"a bad field of an inner object",
       R"({"id": "odd", "children": [{"id": "hand", "components": [{"type": "Probe", "amount": "x"}]}]})",
       R"({"hand": {"name": "Hand"}})", "object 'hand': Probe.amount: expected a number, got a string"},
      {"an unknown key", R"({"id": "odd", "colour": "red"})", "{}", "object 'odd': unknown field 'colour'"},
      {"a number beyond a double", R"({"id": "odd", "position": [1e400, 0]})", "{}",
       "prefabs/odd.json:1:28: number out of range: 1e400"},
      {"a bad value the scene writes over", R"({"id": "odd", "components": [{"type": "Probe"}]})",
       R"({"odd": {"Probe": {"number": "ten"}}})", "scene:object 'o': Probe.number: expected an integer, got a string"},
      {"a bad position the scene writes over", R"({"id": "odd", "children": [{"id": "hand"}]})",
       R"({"hand": {"position": "up"}})", "scene:object 'o/hand': field 'position': expected [x, y, z]"},
  };
  for (const auto& c : cases) {
    TestWorld w;
    w.add_prefab("odd", c.prefab);
    const auto problems = w.load_with_problems(R"({"objects": [{"prefab": "odd", "id": "o", "overrides": )" +
                                               c.overrides + "}]}");
    ASSERT_EQ(problems.size(), 1u) << c.what;
    const std::string scene_file = (w.project().assets_dir / "scenes/Fixture.json").string();
    // rfind with position 0 matches at the start of the text or not at all, so this asks whether
    // says begins with "scene:". The substr(6) below drops those six characters.
    if (c.says.rfind("scene:", 0) == 0) {
      EXPECT_EQ(problems[0].rfind(scene_file + ": ", 0), 0u) << problems[0];
      EXPECT_THAT(problems[0], HasSubstr(c.says.substr(6))) << c.what;
      EXPECT_THAT(problems[0], Not(HasSubstr("prefabs/odd.json"))) << c.what;
    } else {
      EXPECT_EQ(problems[0].rfind((w.project().assets_dir / "prefabs/odd.json").string(), 0), 0u) << problems[0];
      EXPECT_THAT(problems[0], HasSubstr(c.says)) << c.what;
      // A prefab can be used in many places, so its report has to name the instance and the scene
      // that brought it in as well as the prefab's own file.
      EXPECT_THAT(problems[0], HasSubstr("(instance 'o' in " + scene_file + ")")) << c.what;
    }
    w.frames(2);
  }
}

TEST(BadPrefabData, AnOverrideStillLandsBesideAMalformedEntry) {
  TestWorld w;
  w.add_prefab("odd", R"({"id": "odd", "components": ["Probe", {"type": 5}]})");
  const auto problems = w.load_with_problems(
      R"({"objects": [{"prefab": "odd", "id": "o", "overrides": {"odd": {"Probe": {"number": 2}}}}]})");
  // One report for each malformed entry: the first stops neither the second from being checked nor
  // the override from being applied.
  EXPECT_EQ(problems.size(), 2u);
  // Neither entry of the prefab is a usable Probe, so the component found here came from the
  // override itself.
  EXPECT_EQ(w.component<Probe>("o").number, 2);
}

}  // namespace
}  // namespace taxi_test
