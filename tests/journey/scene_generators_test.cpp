// The scenes whose data is written by a script in tools/scenes/ are exactly
// what their script writes, so the script stays the one place to change them.

#include <gtest/gtest.h>

#include "platform/object/json_errors.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

TEST(SceneGenerators, ShippedScenesAreWhatTheirScriptsWrite) {
  struct Case {
    const char* script;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"wash_scene.py", {"scenes/Scene3.json"}},
      {"racing_scene.py",
       {"scenes/RacingScene.json", "prefabs/car_probe.json", "prefabs/road_stop.json",
        "prefabs/road_drive_button.json", "prefabs/road_next_button.json", "prefabs/customer_figure.json"}},
      {"fuel_scene.py", {"scenes/Scene1.json", "prefabs/fuel_car.json"}},
      {"customer_scene.py", {"scenes/Customer.json"}},
      {"repair_scene.py", {"scenes/Scene2.json"}},
  };
  const std::filesystem::path src = TAXI_SOURCE_DIR;
  for (const Case& c : cases) {
    TempDir out;
    std::filesystem::create_directories(out.path() / "scenes");
    std::filesystem::create_directories(out.path() / "prefabs");
    ASSERT_EQ(run_tool({"python3", (src / "tools/scenes" / c.script).string(), out.path().string()}), 0) << c.script;
    for (const std::string& f : c.files) {
      EXPECT_EQ(engine::parse_json_file(out.path() / f), engine::parse_json_file(src / "assets" / f))
          << f << " differs from what tools/scenes/" << c.script << " writes: change the script and run it";
    }
  }
}

}  // namespace
}  // namespace taxi_test
