// Scene data: fields of every kind, references by id, prefabs with scoped ids
// and overrides, and bad data that names the file, the object and the field.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/object/scene_checker.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using ::testing::HasSubstr;

// Each test hands JSON text to a TestWorld and then looks at one of two results: the live objects
// and components built from it, or the list of problem strings. Scenes loaded without a name go in
// as Fixture, which is why that name turns up in the expected paths. Prefabs are added before the
// scene that uses them. The last test goes through check_scene instead, which takes the project
// and the type registry and returns its problems without the scene being loaded.
TEST(SceneData, FillsEveryFieldKind) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "p", "name": "Panel", "tag": "Tool", "components": [{"type": "Probe",
      "flag": true, "number": -3, "amount": 2.5, "label": "hi", "point": [1, 2], "where": {"x": 1, "z": 3},
      "tint": "#ff000080", "mode": "Busy", "target": "q", "others": ["q", null], "probes": ["q"],
      "points": [[0, 1], [2, 3]]}]},
    {"id": "q", "components": [{"type": "Probe"}]}
  ]})");
  const Probe& p = w.component<Probe>("p");
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.number, -3);
  EXPECT_FLOAT_EQ(p.amount, 2.5f);
  EXPECT_EQ(p.label, "hi");
  EXPECT_EQ(p.point, (engine::Vec2{1, 2}));
  // The data gives only x and z, so this also holds the rule that a part left out of a vector
  // written as an object reads as 0.
  EXPECT_EQ(p.where, (engine::Vec3{1, 0, 3}));
  EXPECT_FLOAT_EQ(p.tint.r, 1.0f);
  // The last two hex digits are alpha: 80 is 128 of 255, about 0.502. The tolerance allows for
  // float rounding.
  EXPECT_NEAR(p.tint.a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(p.mode, ProbeMode::Busy);
  EXPECT_EQ(p.target.get(), &w.object("q"));
  // A null entry keeps its slot: the list has two entries and the second resolves to nullptr, so
  // later entries would not shift down.
  EXPECT_EQ(p.others.size(), 2u);
  EXPECT_EQ(p.others.get(1), nullptr);
  // The same id "q" resolves by the field's type: target holds the object itself, while probes
  // holds the Probe component on it.
  EXPECT_EQ(p.probes.get(0), &w.component<Probe>("q"));
  EXPECT_EQ(p.points.at(1), (engine::Vec2{2, 3}));
  EXPECT_EQ(w.object("p").tag(), "Tool");
}

TEST(SceneData, BadDataNamesSceneObjectAndField) {
  struct Case {
    const char* object_json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"id": "a", "components": [{"type": "Nope"}]})", "object 'a': components[0]: unknown component type 'Nope'"},
      {R"({"id": "a", "components": [{"type": "Probe", "colour": 1}]})", "object 'a': Probe: unknown field 'colour'"},
      {R"({"id": "a", "components": [{"type": "Probe", "secret": 1}]})",
       "object 'a': Probe.secret: is the component's own state"},
      {R"({"id": "a", "components": [{"type": "Probe", "number": "ten"}]})",
       "object 'a': Probe.number: expected an integer, got a string"},
      {R"({"id": "a", "components": [{"type": "Probe", "number": 4000000000}]})",
       "object 'a': Probe.number: integer out of range"},
      {R"({"id": "a", "components": [{"type": "Probe", "target": "ghost"}]})",
       "object 'a': Probe.target: unknown object id 'ghost'"},
      {R"({"id": "a", "components": [{"type": "Probe", "probes": ["a", "b"]}]}, {"id": "b"})",
       "object 'a': Probe.probes: entry 1: object 'b' has no Probe"},
      {R"({"id": "a", "components": [{"type": "Probe", "mode": "Sleepy"}]})",
       "object 'a': Probe.mode: unknown value 'Sleepy' (one of: Calm, Busy)"},
      {R"({"id": "a", "components": [{"type": "Probe", "calls": [{"component": "Probe", "action": "count_to"}]}]})",
       "object 'a': Probe.calls: entry 0: Probe.count_to needs an integer 'arg'"},
      {R"({"id": "a", "colour": "red"})", "object 'a': unknown field 'colour'"},
      {R"({"name": "no id"})", "objects[0]: field 'id' is missing"},
      {R"({"id": "a"}, {"id": "a"})", "object 'a': id used twice"},
  };
  // Each case gets a fresh world, so problems and logged errors cannot carry over. The text is
  // pasted between the brackets of the objects array, which lets one case hold two objects, as the
  // duplicate id case does. Exactly one problem is required, so a mistake that sets off a second
  // message fails too. In the probes case, 'a' has a Probe itself, so only entry 1 is at fault.
  for (const auto& c : cases) {
    TestWorld w;
    const auto problems = w.load_with_problems(std::string(R"({"objects": [)") + c.object_json + "]}");
    ASSERT_EQ(problems.size(), 1u) << c.object_json;
    EXPECT_THAT(problems[0], HasSubstr("scenes/Fixture.json: "));
    EXPECT_THAT(problems[0], HasSubstr(c.expected));
    EXPECT_EQ(w.errors().size(), 1u);  // also logged as an engine error
  }
}

TEST(SceneData, MalformedJsonGivesLineAndColumnAndKeepsTheScene) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "keep", "name": "Keeper"}]})");
  const auto problems = w.load_with_problems("{\"objects\": [\n  {\"id\": \"a\",,}\n]}", "Other");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_THAT(problems[0], HasSubstr("scenes/Other.json:2:14: malformed JSON"));
  EXPECT_EQ(w.engine().scene_name(), "Fixture");
  EXPECT_NE(w.engine().find_active("Keeper"), nullptr);
}

TEST(Prefabs, InstancesGetScopedIdsAndOverrides) {
  TestWorld w;
  // The target is written as plain "hand", the id within the prefab. Each instance must turn it
  // into its own child, such as s1/hand.
  w.add_prefab("spot", R"({"id": "spot", "name": "Spot", "components": [{"type": "Probe", "number": 1, "target": "hand"}],
    "children": [{"id": "hand", "name": "Hand", "active": false}]})");
  // s0 and s3 write nothing over the prefab, before and after s2 does.
  w.load(R"({"objects": [
    {"prefab": "spot", "id": "s0"},
    {"prefab": "spot", "id": "s1", "position": [1, 0]},
    {"prefab": "spot", "id": "s2", "name": "Spot Two", "overrides": {
       "spot": {"Probe": {"number": 5}}, "hand": {"active": true, "name": "Hand Two"}}},
    {"prefab": "spot", "id": "s3"},
    {"id": "boss", "components": [{"type": "Probe", "others": ["s1/hand", "s2/hand", "s2"]}]}
  ]})");
  const Probe& s1 = w.component<Probe>("s1");
  const Probe& s2 = w.component<Probe>("s2");
  EXPECT_EQ(s1.number, 1);
  EXPECT_EQ(s2.number, 5);
  EXPECT_EQ(s1.target.get(), &w.object("s1/hand"));  // refs inside a prefab stay inside its instance
  EXPECT_EQ(s2.target.get(), &w.object("s2/hand"));
  EXPECT_EQ(w.object("s2").name(), "Spot Two");
  EXPECT_TRUE(w.object("s2/hand").is_active_self());
  EXPECT_EQ(w.object("s2/hand").name(), "Hand Two");
  EXPECT_FALSE(w.object("s1/hand").is_active_self());
  EXPECT_FLOAT_EQ(w.object("s1").local_position().x, 1);
  // These two guard the prefab's shared data. If the overrides of s2 were written into it, s3,
  // which follows s2 in the scene, would show number 5 or the name Hand Two; s0 covers the
  // instance made earlier.
  for (const char* plain : {"s0", "s3"}) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(w.component<Probe>(plain).number, 1);
    EXPECT_EQ(w.object(plain).name(), "Spot");
    EXPECT_EQ(w.component<Probe>(plain).target.get(), &w.object(std::string(plain) + "/hand"));
    EXPECT_FALSE(w.object(std::string(plain) + "/hand").is_active_self());
    EXPECT_EQ(w.object(std::string(plain) + "/hand").name(), "Hand");
  }
  const Probe& boss = w.component<Probe>("boss");
  EXPECT_EQ(boss.others.get(1), &w.object("s2/hand"));
  // The root of an instance goes by the instance id alone, with no prefab id after it, while
  // objects below it add a slash and their own id.
  EXPECT_EQ(boss.others.get(2), &w.object("s2"));
}

TEST(Prefabs, ProblemsNameTheInstance) {
  TestWorld w;
  // The prefab holds an instance of itself, so expanding it would never end. Loading has to stop
  // at a depth limit and report that once, not once for each level.
  w.add_prefab("loop", R"({"id": "loop", "children": [{"prefab": "loop", "id": "inner"}]})");
  w.add_prefab("spot", R"({"id": "spot"})");
  const auto problems = w.load_with_problems(R"({"objects": [
    {"prefab": "missing", "id": "m"},
    {"prefab": "spot", "id": "s", "overrides": {"nobody": {"active": false}}},
    {"prefab": "loop", "id": "l"}
  ]})");
  ASSERT_EQ(problems.size(), 3u);
  const std::string scene = (w.project().assets_dir / "scenes/Fixture.json").string();
  const std::string prefabs = (w.project().assets_dir / "prefabs").string();
  EXPECT_THAT(problems[0], HasSubstr("prefabs/missing.json: cannot be read"));
  // The override is the scene's mistake; the message names the prefab it looked in.
  EXPECT_EQ(problems[1], scene + ": instance 's' of 'spot': overrides: " + prefabs + "/spot.json has no object 'nobody'");
  // The prefab holds the instance of itself: its file and the object there.
  EXPECT_EQ(problems[2].rfind(prefabs + "/loop.json: object 'inner': prefab 'loop' nests deeper than 8", 0), 0u)
      << problems[2];
  // Only the start and end of the instance note are compared, so the instance id printed between
  // them is left open.
  EXPECT_THAT(problems[2], HasSubstr("(does it contain itself?) (instance '"));
  EXPECT_THAT(problems[2], HasSubstr(" in " + scene + ")"));
}

// What the checker finds in an object of a prefab names the prefab's file and
// the object's id there, then the instance; what the scene wrote over names the scene.
TEST(Prefabs, CheckProblemsNameThePrefabFileOrTheSceneThatWroteTheValue) {
  TestWorld w;
  w.add_prefab("key", R"({"id": "key", "children": [{"id": "face", "components": [{"type": "UiRect"},
    {"type": "UiButton", "sprite": "ghost", "on_click": [{"find": "Door", "component": "nxtbtn", "action": "nxt_btn"}]}]}]})");
  w.add_scene("Gate", R"({"objects": [{"id": "canvas", "components": [{"type": "Canvas"}], "children": [
    {"prefab": "key", "id": "key1"},
    {"prefab": "key", "id": "key2", "overrides": {"face": {"UiButton": {"sprite": "phantom"}}}}]}]})");
  // key1 keeps the sprite 'ghost' from the prefab, while key2 replaces it with 'phantom'. Both are
  // unknown sprites, but the values come from different files, and the two messages must differ
  // accordingly.
  const auto problems = engine::check_scene(w.project(), w.engine().registry(), "Gate");
  const std::string scene = (w.project().assets_dir / "scenes/Gate.json").string();
  const std::string prefab = (w.project().assets_dir / "prefabs/key.json").string();
  // The exact count also requires that the on_click call, which looks for a Door this scene does
  // not have, adds no problem.
  ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the message begins with this text.
  EXPECT_EQ(problems[0].rfind(prefab + ": object 'face': UiButton.sprite: no sprite 'ghost'", 0), 0u) << problems[0];
  EXPECT_THAT(problems[0], ::testing::EndsWith("(instance 'key1' in " + scene + ")"));
  EXPECT_EQ(problems[1].rfind(scene + ": object 'key2/face': UiButton.sprite: no sprite 'phantom'", 0), 0u)
      << problems[1];
}

}  // namespace
}  // namespace taxi_test
