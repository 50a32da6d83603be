// The project file: each mistake names project.json and the field; nothing
// in it aborts the game with a bare JSON exception.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/object/project.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using ::testing::HasSubstr;

// Writes a project.json into a temporary directory, loads it with Project::load and expects a
// ProjectError that names both the file's path and the faulty field; a second test reads the
// values of a good file back. The shared scene fields carry no braces, so a case can put its own
// fields after them with a leading comma.
constexpr const char* kScenes = R"("first_scene": "A", "scenes": ["A"])";

TEST(ProjectFile, EachMistakeNamesTheFileAndTheField) {
  struct Case {
    std::string json;
    std::string says;
  };
  // A std::string is needed for the joins below, since two C string pointers cannot be added.
  const std::string s = kScenes;
  // List entries are named by index from 0 and nested fields with a dot. 1e-300 fits a double and
  // so reaches the range check, but 1e400 is beyond the largest double and fails while parsing, so
  // it gets a line and column instead of a field. Column 55 is where that number starts: 1 brace,
  // 35 characters of scene fields and 18 more come before it.
  const Case cases[] = {
      {"{" + s + R"(, "settings": "docs/privacy.html"})", "field 'settings': expected an object of named texts, got a string"},
      {"{" + s + R"(, "settings": null})", "field 'settings': expected an object of named texts, got null"},
      {"{" + s + R"(, "settings": ["a"]})", "field 'settings': expected an object of named texts, got a list"},
      {"{" + s + R"(, "settings": {"privacy": 3}})", "field 'settings.privacy': expected a string, got an integer"},
      {R"({"first_scene": "A", "scenes": ["A", 2]})", "field 'scenes[1]': expected a string, got an integer"},
      {R"({"first_scene": "A", "scenes": "A"})", "field 'scenes': expected a list of names, got a string"},
      {R"({"first_scene": 1, "scenes": ["A"]})", "field 'first_scene': expected a string, got an integer"},
      {"{" + s + R"(, "sorting_layers": ["Default", {}]})", "field 'sorting_layers[1]': expected a string, got an object"},
      {"{" + s + R"(, "physics_step": "fast"})", "field 'physics_step': expected a number of seconds, got a string"},
      {"{" + s + R"(, "physics_step": 1e-300})", "field 'physics_step' must be from 0.0025 to 0.1 seconds"},
      {"{" + s + R"(, "physics_step": 0.2})", "field 'physics_step' must be from 0.0025 to 0.1 seconds"},
      {"{" + s + R"(, "physics_step": 1e400})", "project.json:1:55: number out of range: 1e400"},
      {"[1]", "project.json: expected an object, got a list"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load reads it.
    std::ofstream(dir.path() / "project.json") << c.json;
    try {
      engine::Project::load(dir.path());
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const engine::ProjectError& e) {
      EXPECT_THAT(e.what(), HasSubstr((dir.path() / "project.json").string())) << c.json;
      EXPECT_THAT(e.what(), HasSubstr(c.says)) << c.json;
    }
  }
}

TEST(ProjectFile, TheEdgesOfTheStepAndEveryFieldAreRead) {
  TempDir dir;
  std::ofstream(dir.path() / "project.json") << "{" << kScenes
                                              << R"(, "physics_step": 0.0025, "sorting_layers": ["Default", "layer1", "UI"],
      "settings": {"privacy": "docs/privacy.html"}})";
  const engine::Project p = engine::Project::load(dir.path());
  // 0.0025 is the lower limit itself, so the range includes its edge.
  EXPECT_DOUBLE_EQ(p.physics_step, 0.0025);
  // Layers are numbered from 0 in the order of the list: Default 0, layer1 1, UI 2.
  EXPECT_EQ(p.sorting_layer_index("UI"), 2);
  EXPECT_EQ(p.setting("privacy"), "docs/privacy.html");
}

}  // namespace
}  // namespace taxi_test
