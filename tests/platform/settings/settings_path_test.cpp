// What lies at the settings path decides what the store may do with it:
// anything that is not an SQLite store is left exactly as it is (never
// renamed, never written, never opened in a way that waits), and the run
// keeps its settings in memory.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/settings/settings_store.h"
#include "tests/platform/settings/store_fixture.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::SettingsStore;
using ::testing::HasSubstr;
using Place = SettingsStore::Place;
namespace fs = std::filesystem;

// One row of the test below. The place matters for a damaged store: one in the data folder is
// moved aside, while one at a given path is left where it is, so only the second belongs in this
// table.
struct OddPath {
  const char* what;
  Place place;
  // Builds the obstacle inside the test's own folder, where the snapshots can see it, and returns
  // the path to open. The device row ignores the folder and names a node outside it.
  std::function<fs::path(const fs::path& dir)> make;
  const char* says;
};

fs::path png_file(const fs::path& dir) {
  const auto file = dir / "settings.db";
  // The explicit length of 26 keeps the zero bytes: without it the string would end at the first
  // of them, after 8 bytes.
  std::ofstream(file, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06", 26);
  return file;
}

// Writes a sound store first and damages it afterwards, so the file is a real store gone bad and
// the message differs from the one for a foreign file.
fs::path damaged_store(const fs::path& dir) {
  const auto file = dir / "settings.db";
  write_store(file, {{"coinvalue", 300}});
  damage_store(file);
  return file;
}

const OddPath kOddPaths[] = {
    {"a folder with a file in it", Place::data_folder,
     [](const fs::path& dir) {
       // The file inside makes the folder non-empty, so the snapshot also shows whether its
       // contents were touched.
       fs::create_directories(dir / "settings.db");
       std::ofstream(dir / "settings.db" / "photo.txt") << "the player's own file";
       return dir / "settings.db";
     },
     "is a folder, not a settings file"},
    {"a FIFO nobody writes to", Place::data_folder,
     [](const fs::path& dir) {
       ::mkfifo((dir / "settings.db").c_str(), 0644);
       return dir / "settings.db";
     },
     "is a FIFO, not a settings file"},
    {"a device node", Place::given, [](const fs::path&) { return fs::path("/dev/null"); },
     "settings path /dev/null is a device, not a settings file"},
    {"a PNG in the data folder", Place::data_folder, png_file, "is not an SQLite store"},
    {"a PNG given on the command line", Place::given, png_file, "is not an SQLite store"},
    {"a file shorter than SQLite's header", Place::data_folder,
     [](const fs::path& dir) {
       // These 11 bytes are a true beginning of SQLite's own header text, so a check that compared
       // only the bytes present would take the file for a store.
       std::ofstream(dir / "settings.db", std::ios::binary) << "SQLite form";
       return dir / "settings.db";
     },
     "is not an SQLite store"},
    {"a damaged store given on the command line", Place::given, damaged_store, "is damaged"},
    {"a symlink loop", Place::data_folder,
     [](const fs::path& dir) {
       // Each link names the other, so resolving either never reaches a file and the system gives
       // up with an error.
       fs::create_symlink(dir / "b.db", dir / "settings.db");
       fs::create_symlink(dir / "settings.db", dir / "b.db");
       return dir / "settings.db";
     },
     "cannot be used (Too many levels of symbolic links)"},
    {"a name longer than a folder allows", Place::given,
     [](const fs::path& dir) { return dir / (std::string(300, 'n') + ".db"); }, "cannot be used (File name too long)"},
    {"a path longer than the system allows", Place::given,
     [](const fs::path& dir) {
       fs::path p = dir;
       // Each folder name has 200 characters, short enough by itself; 30 of them with their
       // separators add 6030, beyond Linux's 4096-byte limit for a path. This row thus fails on
       // the whole path, the row above on a single name.
       for (int i = 0; i < 30; ++i) p /= std::string(200, 'd');
       return p / "settings.db";
     },
     "cannot be used (File name too long)"},
    {"a file where a folder should be", Place::data_folder,
     [](const fs::path& dir) {
       std::ofstream(dir / "tinytaxi") << "not a folder";
       return dir / "tinytaxi" / "settings.db";
     },
     "cannot be used (Not a directory)"},
};

// Each row goes through the same steps: build, snapshot, open, read, set, save, close, compare. A
// store that opened the FIFO in the ordinary blocking way would hang here instead of failing.
TEST(SettingsPath, WhatIsNotAStoreIsLeftAsItIsAndTheRunKeepsItsSettingsInMemory) {
  for (const auto& c : kOddPaths) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path file = c.make(dir.path());
    const auto before = snapshot(dir.path());
    // Stays zeroed when stat fails, as it does for the loop and the overlong paths; it is read
    // again only for the device row.
    struct stat device_before {};
    ::stat(file.c_str(), &device_before);
    Errors errors;
    {
      auto s = SettingsStore::open(file, errors.sink(), c.place);
      // Must stop the test on failure, since the next lines index the first message.
      ASSERT_EQ(errors.lines.size(), 1u) << errors.all();
      EXPECT_THAT(errors.lines[0], HasSubstr(c.says));
      EXPECT_THAT(errors.lines[0], HasSubstr("settings are kept for this run only"));
      EXPECT_EQ(s->get_int("coinvalue"), 0);
      // False means only that the value did not reach the device; the reads below show that it was
      // kept in memory.
      EXPECT_FALSE(s->set_int("coinvalue", 300)) << "not on the device";
      EXPECT_FALSE(s->set_int("panelobj", 1));
      EXPECT_EQ(s->get_int("coinvalue"), 300) << "the run still has it";
      EXPECT_EQ(s->get_int("panelobj"), 1);
      EXPECT_FALSE(s->save());
    }
    EXPECT_EQ(errors.lines.size(), 1u) << "said once, not at every set: " << errors.all();
    // Compared after the store has closed, because closing also tries to write waiting values: the
    // 300 and the 1 set above must not reach the path then either.
    EXPECT_EQ(snapshot(dir.path()), before) << "nothing renamed, written or made beside it";
    // The device lies outside the test's folder, so the snapshots cannot show a change to it. Its
    // type and device number tell whether the node was replaced by an ordinary file or another
    // device.
    if (c.place == Place::given && file == "/dev/null") {
      struct stat device_after {};
      ASSERT_EQ(::stat(file.c_str(), &device_after), 0);
      EXPECT_TRUE(S_ISCHR(device_after.st_mode));
      EXPECT_EQ(device_after.st_rdev, device_before.st_rdev);
    }
  }
}

// What SQLite itself leaves before its first write (also on a full disk) is
// an empty store, not someone's file.
TEST(SettingsPath, AnEmptyFileIsAnEmptyStore) {
  // Both places must agree here, unlike for a damaged store, where the place decides what happens
  // to the file.
  for (const Place place : {Place::data_folder, Place::given}) {
    TempDir dir;
    const auto file = dir.path() / "settings.db";
    // Opening the stream creates the file and nothing is put into it, so it has zero bytes.
    std::ofstream(file, std::ios::binary).flush();
    Errors errors;
    {
      auto s = SettingsStore::open(file, errors.sink(), place);
      EXPECT_EQ(s->get_int("coinvalue"), 0);
      EXPECT_TRUE(s->set_int("coinvalue", 50));
      EXPECT_TRUE(s->save());
    }
    EXPECT_TRUE(errors.lines.empty()) << errors.all();
    EXPECT_EQ(read_file_state(file).values, (Values{{"coinvalue", 50}}));
    // Counted after closing, so a journal left beside the store would fail this as well.
    EXPECT_EQ(snapshot(dir.path()).size(), 1u) << "nothing moved aside";
  }
}

// The player's home folder is their business: the data folder's store is
// named by its place in it; a path the user gave is printed as given.
TEST(SettingsPath, MessagesNameTheDataFolderStoreAndShowAGivenPathAsGiven) {
  TempDir dir;
  const auto png = png_file(dir.path());
  const auto data_home = dir.path() / "home" / ".local" / "share";
  fs::create_directories(data_home / "tinytaxi");
  fs::copy_file(png, data_home / "tinytaxi" / "settings.db");
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because changing the variable may invalidate the pointer getenv returned. The pointer
  // itself is used later only to tell an unset variable from an empty one.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", data_home.c_str(), 1);
  Errors errors;
  SettingsStore::open_default(errors.sink());
  // Restored before the first assertion, since a failing ASSERT leaves the test at once and would
  // pass the changed variable on to later tests.
  if (old) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  SettingsStore::open(png, errors.sink());
  ASSERT_EQ(errors.lines.size(), 2u) << errors.all();
  // The whole message is compared, so no part of the folder's real path can slip in unnoticed.
  EXPECT_EQ(errors.lines[0],
            "settings file tinytaxi/settings.db in the data folder is not an SQLite store; it is left as it is and "
            "settings are kept for this run only");
  EXPECT_THAT(errors.lines[1], HasSubstr("settings file " + png.string() + " is not an SQLite store"));
}

}  // namespace
}  // namespace taxi_test
