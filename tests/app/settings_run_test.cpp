// The real executable over settings paths a player's machine can hold: the
// game runs, says once what it does not use, and leaves the path as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "tests/platform/settings/store_fixture.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Starts the real game on settings paths it cannot use and compares the folder before and after.
// For each case, make builds the odd path inside a fresh folder and returns it, and the loop then
// takes a snapshot and runs the game over a minimal project. The run must end with status 0, print
// the text in says together with the path, and leave an equal snapshot.
struct OddSettings {
  const char* what;
  std::function<fs::path(const fs::path& dir)> make;
  const char* says;
};

TEST(SettingsRun, TheGameRunsOverAnySettingsPathAndLeavesItAsItIs) {
  const OddSettings cases[] = {
      {"a symlink loop",
       [](const fs::path& dir) {
         // A symlink may name a target that does not exist yet, so the first can point at b.db
         // before the second is made. Each then leads to the other and no file is ever reached.
         fs::create_symlink(dir / "b.db", dir / "a.db");
         fs::create_symlink(dir / "a.db", dir / "b.db");
         return dir / "a.db";
       },
       "cannot be used (Too many levels of symbolic links)"},
      {"a path longer than the system allows",
       [](const fs::path& dir) {
         // Thirty parts of 200 characters with their separators add 30 * 201 = 6030 characters,
         // more than the 4096 Linux allows for a path, though each part alone is a valid name.
         // Nothing is created on disk.
         fs::path p = dir;
         for (int i = 0; i < 30; ++i) p /= std::string(200, 'd');
         return p / "settings.db";
       },
       "cannot be used (File name too long)"},
      {"a folder of the player's",
       [](const fs::path& dir) {
         fs::create_directories(dir / "photos");
         std::ofstream(dir / "photos" / "cat.txt") << "a cat";
         return dir / "photos";
       },
       "is a folder, not a settings file"},
      {"a FIFO",
       [](const fs::path& dir) {
         ::mkfifo((dir / "pipe").c_str(), 0644);
         return dir / "pipe";
       },
       "is a FIFO, not a settings file"},
      {"a damaged store",
       [](const fs::path& dir) {
         write_store(dir / "settings.db", {{"coinvalue", 300}});
         damage_store(dir / "settings.db");
         return dir / "settings.db";
       },
       "is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir project;
    // The project has a temporary folder of its own, so its files stay out of the snapshots of the
    // settings folder.
    std::ofstream(project.path() / "project.json") << R"({"first_scene": "Empty", "scenes": ["Empty"]})";
    fs::create_directories(project.path() / "scenes");
    std::ofstream(project.path() / "scenes" / "Empty.json") << R"({"objects": []})";
    TempDir dir;
    const fs::path settings = c.make(dir.path());
    // Taken after make, so that the links, folders and files of the case itself belong to the
    // state that must survive.
    const auto before = snapshot(dir.path());
    const ProcessResult r = run_taxi("--assets " + project.path().string() + " --settings " + settings.string() +
                                     " --headless --frames 3");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_THAT(r.output, HasSubstr("[engine error] settings "));
    EXPECT_THAT(r.output, HasSubstr(c.says));
    EXPECT_THAT(r.output, HasSubstr(settings.string())) << "a path the user gave is shown as given";
    EXPECT_EQ(snapshot(dir.path()), before);
  }
}

}  // namespace
}  // namespace taxi_test
