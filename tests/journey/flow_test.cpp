// The picture of the scene flow in docs/ is made from the scene files by
// tools/flow_picture.py: the shipped one is current, and the tool finds every
// kind of way out, also inside prefabs and their overrides, as the kinds'
// own code names them (the fields that name a scene, the scenes it loads).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

const std::string kTool = std::string(TAXI_SOURCE_DIR) + "/tools/flow_picture.py";

// Missing parent folders are made here, so a test can name any path under its temporary folder.
// Truncating lets a second call swap a scene for a new version. The stream is a temporary that
// closes at the end of the statement, so the text is on disk before the tool runs as its own
// process.
void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A file that cannot be opened gives an empty string, so a missing page shows up as a failed
// search in the expectations and not as an exception.
std::string read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs on the real assets and docs, so a scene edit that changes where a scene leads fails here
// until the picture is made again.
TEST(FlowPicture, TheShippedPictureIsCurrent) {
  const std::string src = TAXI_SOURCE_DIR;
  EXPECT_EQ(run_tool({"python3", kTool, "--check", "--assets", src + "/assets", "--docs", src + "/docs"}), 0)
      << "run tools/flow_picture.py after changing where a scene leads";
}

// Each of the four small scenes leads on by different means. The tool's exit status is part of
// what is tested: 0 for current or written, 1 for a missing or stale picture, 2 for input it
// cannot read.
TEST(FlowPicture, FindsEveryKindOfWayOutAndTellsAStalePicture) {
  TempDir dir;
  const auto assets = dir.path() / "assets";
  const auto docs = dir.path() / "docs";
  write(assets / "project.json", R"({"first_scene": "Open", "scenes": ["Open", "Menu", "Shop", "Wait"]})");
  // Nowhere is a marker: it may reach the page only if the tool reads the prefab without applying
  // the override in Menu.
  write(assets / "prefabs" / "go.json",
        R"({"id": "go", "components": [{"type": "UiButton", "on_click": [{"component": "nxtbtn", "action": "nxt_btn"}]},
                                       {"type": "nxtbtn", "scene_name": "Nowhere"}]})");
  write(assets / "scenes" / "Open.json", R"({"objects": [{"id": "s", "components": [{"type": "splash", "name": "Menu"}]}]})");
  // The override is keyed by the prefab's object id, then the component type, then the field. The
  // row expected for it carries the instance's id, next, and not the prefab's own id, go.
  write(assets / "scenes" / "Menu.json", R"({"objects": [
    {"prefab": "go", "id": "next", "overrides": {"go": {"nxtbtn": {"scene_name": "Shop"}}}},
    {"id": "back", "components": [{"type": "nxtbtn", "scene_name": "Open"},
      {"type": "UiButton", "on_click": [{"component": "nxtbtn", "action": "back_btn"}]}]}]})");
  // The last two ways out sit on children of bar, so the tool has to walk down the tree. EventFun
  // has two scene fields, which is why its row also names the field that was filled.
  write(assets / "scenes" / "Shop.json", R"({"objects": [{"id": "bar", "components": [{"type": "CoinBar"},
      {"type": "UiButton", "on_click": [{"component": "CoinBar", "action": "claimbtn_fun"}]}], "children": [
    {"id": "cam", "components": [{"type": "EventFun", "nxtSceneName": "Wait", "scene_name": ""}]},
    {"id": "t", "components": [{"type": "TriggerScript", "scene_name": "Menu"}]}]}]})");
  // One way out here hangs on an animation event, which names its target by object, component and
  // action, and the other on a button's action with an argument.
  write(assets / "scenes" / "Wait.json", R"({"objects": [{"id": "a", "components": [{"type": "AnimController", "states": {
    "go": {"events": [{"time": 1, "find": "LoadingManager", "component": "LoadingManager", "action": "PlayMenu"}]}}},
    {"type": "GameSelection"}, {"type": "UiButton", "on_click": [{"component": "GameSelection", "action": "btn_fun", "arg": 1}]}]}]})");

  EXPECT_EQ(run_tool({"python3", kTool, "--check", "--assets", assets.string(), "--docs", docs.string()}), 1) << "no picture yet";
  ASSERT_EQ(run_tool({"python3", kTool, "--assets", assets.string(), "--docs", docs.string()}), 0);
  EXPECT_EQ(run_tool({"python3", kTool, "--check", "--assets", assets.string(), "--docs", docs.string()}), 0);

  const std::string page = read(docs / "flow.md");
  // Scene3, Garage and RacingScene appear nowhere in the JSON above, so those rows can come only
  // from what the kinds' code loads.
  for (const char* row : {"| Open | Menu | splash |", "| Menu | Shop | nxtbtn next |", "| Menu | Open | nxtbtn back |",
                          "| Shop | Wait | EventFun.nxtSceneName |", "| Shop | Menu | TriggerScript |",
                          "| Shop | Scene3 | CoinBar.claimbtn_fun |", "| Wait | Garage | LoadingManager.PlayMenu |",
                          "| Wait | RacingScene | GameSelection.btn_fun |", "![The scenes of Tiny Taxi"}) {
    EXPECT_NE(page.find(row), std::string::npos) << row << "\n" << page;
  }
  EXPECT_EQ(page.find("Nowhere"), std::string::npos) << "the override replaces the prefab's scene";
  EXPECT_NE(page.find("Shop -> Scene3"), std::string::npos) << "a way out to a scene the project lacks is named";
  const std::string picture = read(docs / "flow.svg");
  EXPECT_EQ(picture.rfind("<svg", 0), 0u);
  EXPECT_NE(picture.find(">Wait</text>"), std::string::npos);

  // The page written earlier still says Open leads to Menu, so pointing the splash at Shop makes
  // it stale.
  write(assets / "scenes" / "Open.json", R"({"objects": [{"id": "s", "components": [{"type": "splash", "name": "Shop"}]}]})");
  EXPECT_EQ(run_tool({"python3", kTool, "--check", "--assets", assets.string(), "--docs", docs.string()}), 1);
  // The JSON is cut off in the middle, and the status must differ from the 1 of a stale picture.
  write(assets / "scenes" / "Open.json", R"({"objects": [)");
  EXPECT_EQ(run_tool({"python3", kTool, "--check", "--assets", assets.string(), "--docs", docs.string()}), 2);
}

// A kind the tool has never heard of leads on as its describe code says, and
// the one that holds the load draws it only from a scene that calls it.
TEST(FlowPicture, ReadsTheWaysOutFromTheKindsOwnCode) {
  TempDir dir;
  const auto assets = dir.path() / "assets";
  const auto docs = dir.path() / "docs";
  const auto source = dir.path() / "source";
  write(source / "interaction" / "none.cpp", "");
  write(source / "scenes" / "none.cpp", "");
  // Door has both sorts of way out: the scene its field names, and Bell, which is tied to the
  // action ring.
  write(source / "flow" / "door.cpp", R"(void Door::describe(engine::TypeBuilder<Door>& t) {
  t.field("to", &Door::to);
  t.require_scene(&Door::to);
  t.require_loaded_scene("ring", "Bell");
}
void Door::ring() { engine().load_scene("Bell"); }
)");
  write(assets / "project.json", R"({"first_scene": "Hall", "scenes": ["Hall", "Yard", "Bell"]})");
  write(assets / "scenes" / "Hall.json", R"({"objects": [{"id": "d", "components": [{"type": "Door", "to": "Yard"},
    {"type": "UiButton", "on_click": [{"component": "Door", "action": "ring"}]}]}]})");
  // This Door has no button calling ring, so only its field leads on, to Hall.
  write(assets / "scenes" / "Yard.json", R"({"objects": [{"id": "d", "components": [{"type": "Door", "to": "Hall"},
    {"type": "nxtbtn", "scene_name": "Bell"}]}]})");
  write(assets / "scenes" / "Bell.json", R"({"objects": []})");
  ASSERT_EQ(run_tool({"python3", kTool, "--assets", assets.string(), "--docs", docs.string(), "--source", source.string()}), 0);
  const std::string page = read(docs / "flow.md");
  for (const char* row : {"| Hall | Yard | Door |", "| Hall | Bell | Door.ring |", "| Yard | Hall | Door |"}) {
    EXPECT_NE(page.find(row), std::string::npos) << row << "\n" << page;
  }
  // This also guards the Door in Yard: a load listed for every scene that holds the kind, called
  // or not, would give this row too.
  EXPECT_EQ(page.find("| Yard | Bell |"), std::string::npos) << "nxtbtn is no kind of this source\n" << page;
  // The docs were written properly just before, so the status 2 comes from the source folder that
  // does not exist.
  EXPECT_EQ(run_tool({"python3", kTool, "--assets", assets.string(), "--docs", docs.string(), "--source",
                      (dir.path() / "nowhere").string()}),
            2);
}

}  // namespace
}  // namespace taxi_test
