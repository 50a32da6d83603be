// The real executable over settings paths a player's machine can hold: the
// game runs, says once what it does not use, and leaves the path as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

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

// The coin total a run first showed ("Player Pref= N"), or -1.
int first_total_shown(const std::string& log) {
  const std::string mark = "Player Pref= ";
  const auto at = log.find(mark);
  return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + mark.size());
}

// Two games started on one store, the second a little later, each play the
// whole journey, claim 250 coins and earn a sticker: both claims and both
// stickers are on file. The pairs run at once, each on its own store, the
// second game started from 0 to 3 s after the first (most often early,
// while the first still plays).
TEST(SettingsRun, TwoGamesOnOneStoreBothKeepTheirCoinsAndStickers) {
  constexpr int kPairs = 20;
  struct Pair {
    TempDir dir;
    double offset = 0;
    ProcessResult first, second;
  };
  std::vector<Pair> pairs(kPairs);
  std::vector<std::thread> runs;
  for (int i = 0; i < kPairs; ++i) {
    Pair& p = pairs[i];
    const double t = static_cast<double>(i) / (kPairs - 1);
    p.offset = 3.0 * t * t * t;
    write_store(p.dir.path() / "settings.db", {{"coinvalue", 300}, {"panelobj", 1}, {"privacy", 1}});
    const std::string args = "--autoplay --headless --settings " + (p.dir.path() / "settings.db").string();
    runs.emplace_back([&p, args] { p.first = run_taxi(args); });
    runs.emplace_back([&p, args] {
      std::this_thread::sleep_for(std::chrono::duration<double>(p.offset));
      p.second = run_taxi(args);
    });
  }
  for (auto& r : runs) r.join();
  int together = 0;  // pairs whose second game started before the first had claimed
  for (const Pair& p : pairs) {
    SCOPED_TRACE("second game " + std::to_string(p.offset) + " s later");
    EXPECT_THAT(p.first.output, HasSubstr("autoplay finished: ")) << p.first.output;
    EXPECT_THAT(p.second.output, HasSubstr("autoplay finished: ")) << p.second.output;
    Values on_file = read_file_state(p.dir.path() / "settings.db").values;
    // Each game's goodbye keeps a sticker in the first slot empty on file,
    // whether the other game's goodbye came before it started or while it played.
    EXPECT_EQ(on_file["stickercount"], 2);
    EXPECT_GT(on_file["sticker0"], 0);
    EXPECT_GT(on_file["sticker1"], 0);
    for (const char* key : {"sticker0", "sticker1", "stickercount"}) on_file.erase(key);
    EXPECT_EQ(on_file, (Values{{"coinvalue", 800}, {"panelobj", 1}, {"privacy", 1}}));
    together += first_total_shown(p.first.output) == 300 && first_total_shown(p.second.output) == 300;
  }
  EXPECT_GT(together, 0) << "no two games played at the same time";
  std::cout << "two games on one store: " << together << " of " << kPairs << " pairs played at the same time\n";
}

}  // namespace
}  // namespace taxi_test
