// The `taxi` executable's headless runs and checker, run as a child would
// never see them: exit statuses and the printed log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using ::testing::HasSubstr;

void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A project of two scenes: one that logs, one with bad data.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    write(dir.path() / "project.json",
          R"({"first_scene": "Pulse", "scenes": ["Pulse", "Broken"], "sorting_layers": ["Default", "layer1"]})");
    write(dir.path() / "scenes/Pulse.json", R"({"objects": [
      {"id": "sponge", "name": "Sponge", "components": [{"type": "Scale_script", "scale_pos": [1.2, 1.2]}]},
      {"id": "car", "name": "Car", "components": [{"type": "CarWheelHandler", "motorspeed": 90}]}]})");
    write(dir.path() / "scenes/Broken.json",
          R"({"objects": [{"id": "car", "components": [{"type": "CarWheelHandler", "motorspeed": "fast"}]}]})");
    write(dir.path() / "press.json",
          R"({"events": [{"time": 0.5, "call": {"object": "Car", "component": "CarWheelHandler", "action": "Reset"}}]})");
    base = "--assets " + dir.path().string() + " --settings " + (dir.path() / "settings.db").string() + " ";
  }
  TempDir dir;
  std::string base;
};

TEST_F(CommandLine, HeadlessRunPrintsTheLogOneLinePerMessage) {
  const ProcessResult r = run_taxi(base + "--headless --seconds 1 --input " + (dir.path() / "press.json").string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output,
            "i m in rotation0\n"
            "Car Wheel Hzandle\n"
            "in Reset Fun\n"
            "[engine error] CarWheelHandler on 'Car' (action Reset): reference 'frontwheel' is empty\n");
}

TEST_F(CommandLine, MistakesExitWithStatusTwoAndAClearMessage) {
  struct Case {
    std::string args;
    std::string says;
  };
  write(dir.path() / "bad_input.json", R"({"events": [{"time": -1, "key": "back"}]})");
  write(dir.path() / "huge.json", R"({"events": [{"time": 1e400, "key": "back"}]})");
  const Case cases[] = {
      {"--headless --scene Nowhere", "unknown scene 'Nowhere'"},
      {"--headless --scene Broken", "Broken.json: object 'car': CarWheelHandler.motorspeed: expected a number"},
      {"--headless --input " + (dir.path() / "bad_input.json").string(), "events[0]: field 'time'"},
      {"--headless --input " + (dir.path() / "none.json").string(), "none.json: cannot be read"},
      {"--headless --input " + (dir.path() / "huge.json").string(), "huge.json:1:22: number out of range: 1e400"},
      {"--headless --seconds soon", "--seconds needs a number"},
      {"--bogus", "unknown argument '--bogus'"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = run_taxi(base + c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
    EXPECT_THAT(r.output, HasSubstr(c.says)) << c.args;
  }
}

TEST_F(CommandLine, CheckReportsEveryBrokenScene) {
  const ProcessResult r = run_taxi(base + "--check");
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.output, HasSubstr("scenes/Broken.json: object 'car': CarWheelHandler.motorspeed"));
  EXPECT_THAT(r.output, ::testing::Not(HasSubstr("Pulse.json")));
}

// Each bad file of a one-scene project: `--check` names the file and the
// field and exits 2; the game itself reports it and never aborts.
TEST(CheckCommand, NamesTheFileAndFieldOfEveryBadInput) {
  struct Case {
    std::string file;  // under the assets folder
    std::string text;
    std::string says;
    bool scene_refused = false;  // a headless run of the scene stops with status 2 too
  };
  const std::string project = R"({"first_scene": "Only", "scenes": ["Only"], "sorting_layers": ["Default", "layer1"])";
  const std::string deep = R"({"objects": [)" + [] {
    std::string s;
    for (int i = 0; i < 10000; ++i) s += R"({"id": "c)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 0; i < 10000; ++i) s += "]}";
    return s;
  }() + "]}";
  const Case cases[] = {
      {"scenes/Only.json", R"({"objects": [{"id": "a", "position": [1e400, 0]}]})",
       "scenes/Only.json:1:39: number out of range: 1e400", true},
      {"scenes/Only.json", deep, "scenes/Only.json:1:3460: lists and objects nest deeper than 256 levels", true},
      {"scenes/Only.json", R"({"objects": [{"prefab": "odd", "id": "o", "overrides": {"odd": {"UiRect": {"size": [1, 1]}}}}]})",
       "prefabs/odd.json: object 'odd': components[0]: field 'type' is missing or not a string (instance 'o' in ", true},
      {"scenes/Only.json", R"({"objects": [{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}]})",
       "scenes/Only.json: object 'b': field 'parent': 'a' is already inside 'b' (the parents form a cycle)", true},
      {"scenes/Only.json", R"({"objects": [{"id": "a", "scale": [-2147483648, 1]}]})",
       "scenes/Only.json: object 'a': field 'scale': each part must be from -1000 to 1000", true},
      {"scenes/Only.json", R"({"objects": [{"id": "a", "components": [{"type": "AnimController", "states":
         {"spin": {"loop": true, "length": 1e-7}}}]}]})",
       "scenes/Only.json: object 'a': AnimController.states: state 'spin': a looping state needs a length of one frame",
       true},
      {"scenes/Only.json", R"({"objects": [{"id": "a", "components": [{"type": "SpriteRenderer", "sprite": "ghost"}]}]})",
       "scenes/Only.json: object 'a': SpriteRenderer.sprite: no sprite 'ghost'"},
      {"sprites/bad.svg", std::string("\x13\x9f random bytes\x00", 16),
       "scenes/Only.json: object 'a': SpriteRenderer.sprite: "},
      {"project.json", R"({"first_scene": "Only", "scenes": ["Only"], "settings": "docs/privacy.html"})",
       "project.json: field 'settings': expected an object of named texts, got a string"},
      {"project.json", R"({"first_scene": "Only", "scenes": ["Only"], "physics_step": 1e-300})",
       "project.json: field 'physics_step' must be from 0.0025 to 0.1 seconds"},
      {"project.json", R"({"first_scene": "Only", "scenes": ["Only"], "physics_step": 1e400})",
       "project.json:1:61: number out of range: 1e400"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write(dir.path() / "project.json", project + "}");
    write(dir.path() / "scenes/Only.json", R"({"objects": [{"id": "a", "components": [{"type": "SpriteRenderer", "sprite": "bad"}]}]})");
    write(dir.path() / "prefabs/odd.json", R"({"id": "odd", "components": [7]})");
    write(dir.path() / "sprites/bad.svg", R"(<svg width="4" height="4"></svg>)");
    write(dir.path() / c.file, c.text);
    const std::string base = "--assets " + dir.path().string() + " --settings " + (dir.path() / "s.db").string() + " ";
    const ProcessResult check = run_taxi(base + "--check");
    EXPECT_EQ(check.status, 2) << c.says << "\n" << check.output;
    EXPECT_THAT(check.output, HasSubstr(c.says)) << check.output.substr(0, 2000);
    if (c.file == "sprites/bad.svg") {
      EXPECT_THAT(check.output, HasSubstr("sprites/bad.svg: not an SVG image"));
    }
    const ProcessResult run = run_taxi(base + "--headless --frames 3");
    EXPECT_EQ(run.status, c.scene_refused || c.file == "project.json" ? 2 : 0) << c.says << "\n" << run.output;
    if (c.scene_refused) {
      EXPECT_THAT(run.output, HasSubstr("scene 'Only' has bad data"));
    }
  }
}

}  // namespace
}  // namespace taxi_test
