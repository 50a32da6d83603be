// Every shipped scene is written whole by a script in tools/scenes/ or by
// hand, as assets/scenes/README.md says. What a script writes (its scenes,
// prefabs and pictures) is exactly what ships, so the script stays the one
// place to change them, and it writes it from its own data: the scripts run
// here beside the game's assets without any scene file.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/object/json_errors.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The table's rows: scene -> "hand" or the script that writes it.
std::map<std::string, std::string> written_by(const fs::path& readme) {
  std::map<std::string, std::string> rows;
  std::istringstream in(read(readme));
  const std::regex row(R"(^\| *([A-Za-z0-9_]+) *\| *([a-z_]+\.py|hand) *\|$)");
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_match(line, m, row) && m[1] != "scene") {
      EXPECT_TRUE(rows.emplace(m[1], m[2]).second) << m[1] << " has two rows";
    }
  }
  return rows;
}

std::set<std::string> scene_files(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() == ".json") names.insert(e.path().stem().string());
  }
  return names;
}

TEST(SceneGenerators, EveryShippedSceneIsWrittenWholeByItsScriptOrByHand) {
  const fs::path src = TAXI_SOURCE_DIR;
  const std::map<std::string, std::string> rows = written_by(src / "assets/scenes/README.md");
  std::set<std::string> listed;
  for (const auto& [scene, _] : rows) listed.insert(scene);
  ASSERT_EQ(listed, scene_files(src / "assets/scenes")) << "assets/scenes/README.md names each scene once";
  const auto project = engine::parse_json_file(src / "assets/project.json");
  for (const auto& s : project.at("scenes")) {
    EXPECT_TRUE(listed.count(s.get<std::string>())) << s;
  }

  // The scripts and the assets they read, without the scenes they write.
  TempDir game;
  fs::create_directories(game.path() / "tools");
  fs::copy(src / "tools/scenes", game.path() / "tools/scenes", fs::copy_options::recursive);
  fs::copy(src / "tools/car_layout.json", game.path() / "tools/car_layout.json");
  fs::copy(src / "assets", game.path() / "assets", fs::copy_options::recursive);
  for (const std::string& scene : listed) fs::remove(game.path() / "assets/scenes" / (scene + ".json"));

  std::set<std::string> scripts;
  for (const auto& [_, by] : rows) {
    if (by != "hand") scripts.insert(by);
  }
  ASSERT_FALSE(scripts.empty());
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    TempDir out;
    for (const char* dir : {"scenes", "prefabs", "sprites"}) fs::create_directories(out.path() / dir);
    const ProcessResult r = run_tool_output({"python3", (game.path() / "tools/scenes" / script).string(), out.path().string()});
    ASSERT_EQ(r.status, 0) << r.output;

    std::set<std::string> scenes_written, scenes_named;
    for (const auto& [scene, by] : rows) {
      if (by == script) scenes_named.insert(scene);
    }
    for (const auto& e : fs::recursive_directory_iterator(out.path())) {
      if (!e.is_regular_file()) continue;
      const fs::path rel = fs::relative(e.path(), out.path());
      if (rel.parent_path() == "scenes") scenes_written.insert(rel.stem().string());
      const fs::path shipped = src / "assets" / rel;
      const std::string why = rel.string() + " differs from what tools/scenes/" + script + " writes: change the script and run it";
      ASSERT_TRUE(fs::exists(shipped)) << rel << " is written but not shipped";
      if (rel.extension() == ".json") {
        EXPECT_EQ(engine::parse_json_file(e.path()), engine::parse_json_file(shipped)) << why;
      } else {
        EXPECT_TRUE(read(e.path()) == read(shipped)) << why;
      }
    }
    EXPECT_EQ(scenes_written, scenes_named) << "the scenes it writes are the ones assets/scenes/README.md gives it";
  }
}

// What the scripts share is defined once, in scene_helpers.py, and no script
// defines it again.
TEST(SceneGenerators, NoScriptDefinesAHelperOfItsOwnAgain) {
  const fs::path dir = fs::path(TAXI_SOURCE_DIR) / "tools/scenes";
  const std::regex defined(R"(^(?:def (\w+)\(|(\w+) = ))");
  auto names = [&](const fs::path& file) {
    std::set<std::string> out;
    std::istringstream in(read(file));
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
      if (std::regex_search(line, m, defined)) out.insert(m[1].matched ? m[1].str() : m[2].str());
    }
    return out;
  };
  const std::set<std::string> shared = names(dir / "scene_helpers.py");
  ASSERT_TRUE(shared.count("ROOT") && shared.count("comp")) << "scene_helpers.py holds the shared helpers";
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".py" || e.path().filename() == "scene_helpers.py") continue;
    for (const std::string& name : names(e.path())) {
      EXPECT_FALSE(shared.count(name)) << e.path().filename() << " defines " << name << " again";
    }
  }
}

}  // namespace
}  // namespace taxi_test
