// Shipped scene data changed as a careless edit would: each change the
// checker lets through still lets the autoplay play the whole journey, and
// each one that would stop it (a button too large or with no size, the
// grown-ups' check under its opener, a place far off, an empty scene, a
// target whose name was deleted) is refused by `taxi --check`.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// The object with this id anywhere in the scene's tree (instances included).
json* find_object(json& node, const std::string& id) {
  if (node.is_object() && node.value("id", "") == id) return &node;
  if (node.is_object() || node.is_array()) {
    for (auto& child : node) {
      if (json* found = find_object(child, id)) return found;
    }
  }
  return nullptr;
}

struct Mutation {
  std::string what;
  std::string scene;
  std::function<void(json&)> change;
  std::string refused_for;  // empty: the check lets it through
};

TEST(SceneMutations, EachTheCheckLetsThroughFinishesTheJourney) {
  auto on = [](const std::string& id, std::function<void(json&)> change) {
    return [id, change](json& scene) {
      json* o = find_object(scene, id);
      ASSERT_NE(o, nullptr) << id;
      change(*o);
    };
  };
  auto drive_button_size = [&](json size) {
    return on("right_button", [size](json& o) { o["overrides"]["road_drive_button"]["UiRect"]["size"] = size; });
  };
  const Mutation mutations[] = {
      {"a drive button 1.2e29 wide", "RacingScene", drive_button_size({1.2e29, 1.2e29}),
       "UiRect.size: x: must be from 0 to 10000, got 1.2e+29"},
      {"a drive button with no size", "RacingScene", drive_button_size({0, 0}), "the button's UiRect has no size"},
      {"a larger drive button", "RacingScene", drive_button_size({300, 300}), ""},
      {"the grown-ups' check under the consent panel", "Loading",
       on("check_canvas", [](json& o) { o["components"][0]["order"] = -1; }),
       "AdultGate.check: 'gate' is drawn under the control that opens it"},
      {"the walker at -2147483649", "Customer", on("walker", [](json& o) { o["position"][0] = -2147483649.0; }),
       "field 'position': each part must be from -5000 to 5000"},
      {"the walker a little to the right", "Customer", on("walker", [](json& o) { o["position"][0] = -6.0; }), ""},
      {"a scene with no objects", "Scene1", [](json& scene) { scene["objects"] = json::array(); }, "holds no objects"},
      {"a dirt spot's name deleted", "Scene3", on("dirt1", [](json& o) { o.erase("name"); }),
       "TriggerScript.parent_name: 'Dirt1' is not the name of the target's own object"},
      {"a dirt spot's overrides deleted", "Scene3", on("dirt2", [](json& o) { o.erase("overrides"); }),
       "is not the name of the target's own object ('Dirt2')"},
      {"the play button's overrides deleted", "Splash", on("play", [](json& o) { o.erase("overrides"); }),
       "UiButton.on_click: the button calls nothing"},
  };
  for (const Mutation& m : mutations) {
    SCOPED_TRACE(m.what);
    TempDir dir;
    const std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::copy(TAXI_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = assets / "scenes" / (m.scene + ".json");
    json scene = json::parse(std::ifstream(file));
    m.change(scene);
    std::ofstream(file) << scene.dump();
    const std::string base = "--assets " + assets.string() + " ";
    const ProcessResult check = run_taxi(base + "--check");
    if (!m.refused_for.empty()) {
      EXPECT_EQ(check.status, 2) << check.output;
      EXPECT_THAT(check.output, HasSubstr("scenes/" + m.scene + ".json"));
      EXPECT_THAT(check.output, HasSubstr(m.refused_for));
      continue;
    }
    ASSERT_EQ(check.status, 0) << check.output;
    const ProcessResult journey = run_taxi(base + "--autoplay --headless");
    EXPECT_EQ(journey.status, 0) << journey.output.substr(journey.output.size() - std::min<std::size_t>(600, journey.output.size()));
    EXPECT_THAT(journey.output, HasSubstr("autoplay finished: 13 scene(s)"));
  }
}

}  // namespace
}  // namespace taxi_test
