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
  const Case cases[] = {
      {"--headless --scene Nowhere", "unknown scene 'Nowhere'"},
      {"--headless --scene Broken", "Broken.json: object 'car': CarWheelHandler.motorspeed: expected a number"},
      {"--headless --input " + (dir.path() / "bad_input.json").string(), "events[0]: field 'time'"},
      {"--headless --input " + (dir.path() / "none.json").string(), "none.json: cannot be read"},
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

}  // namespace
}  // namespace taxi_test
